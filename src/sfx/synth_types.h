#pragma once

namespace Tonekit {

// Oscillator shapes of a synth layer.
enum class OscType { Sin = 0, Tan = 1, Square = 2, Saw = 3, Triangle = 4, PWM = 5, Random = 6 };

// The filter a synth layer runs its signal through after the gain.
enum class FilterType { PassThru = 0, Highpass = 1, Lowpass = 2, Bandpass = 3, Bandstop = 4, Allpass = 5 };

}  // namespace Tonekit
