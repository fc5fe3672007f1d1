#pragma once
// The error classes of the platform layer. Platform operations throw them; the program's own
// handlers never catch them: the failure display shows them (see application.h).

#include <stdexcept>
#include <string>

// Base of every platform error. The message is UTF-8 text shown to the user as it stands.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that is not a number, or a number that does not fit.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Floating-point errors met when a value is computed or stored.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EOverflow : public EMathError {
public:
    using EMathError::EMathError;
};
class EZeroDivide : public EMathError {
public:
    using EMathError::EMathError;
};
class EInvalidOp : public EMathError {
public:
    using EMathError::EMathError;
};

// A file that cannot be opened or read.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A picture that cannot be decoded.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
