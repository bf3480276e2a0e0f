/*
 * Defines the exception types the engine throws, all under EngineError, so a caller can catch one
 * kind or the whole family. Most differ only by type and inherit their constructors. Among the
 * argument errors, a handler for ArgumentError also takes the null and out-of-range kinds, so the
 * narrower handlers must come first.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// Errors raised to a caller. what() is exactly the message the caller sees.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

class InvalidOperationError : public EngineError {
public:
    using EngineError::EngineError;
};

class NotSupportedError : public EngineError {
public:
    using EngineError::EngineError;
};

class KeyNotFoundError : public EngineError {
public:
    using EngineError::EngineError;
};

class InvalidCastError : public EngineError {
public:
    using EngineError::EngineError;
};

class IndexOutOfRangeError : public EngineError {
public:
    using EngineError::EngineError;
};

class MissingReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

// Argument errors carry the name of the parameter at fault.
class ArgumentError : public EngineError {
public:
    // The parameter name is kept apart and not added to what(); it is empty when the thrower gives
    // none.
    ArgumentError(const std::string& message, std::string paramName = {})
        : EngineError(message), m_paramName(std::move(paramName)) {}
    const std::string& paramName() const { return m_paramName; }

private:
    std::string m_paramName;
};

class ArgumentNullError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

}  // namespace Platform
