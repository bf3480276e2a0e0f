#pragma once

namespace Platform {

// What the horse's legs are doing. Stand to Gallop follow the stick and the sprint button;
// Reverse backs up slowly; Swim is deep water; Airborne is a jump or a fall.
enum class HorseGait { Stand, Walk, Trot, Canter, Gallop, Reverse, Swim, Airborne };

const char* ToString(HorseGait gait);

}  // namespace Platform
