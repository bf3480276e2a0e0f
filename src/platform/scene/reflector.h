#pragma once

namespace Platform {

// Registration of a type with the reflection registry (see reflection.h). A class whose private
// fields or methods are registered grants access with
//     template <class> friend struct Platform::Reflector;
template <class T>
struct Reflector;

}  // namespace Platform
