// The class library's error family. Message() is CP1250 text, shown verbatim
// by the application's exception box.
#pragma once

#include <exception>
#include <string>

namespace plat {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
private:
    std::string message_;
};

// Text to number or date failed.
class EConvertError : public Exception { using Exception::Exception; };
// A list-box item that is not there ("List index out of bounds (%d)").
class EListError : public Exception {
public:
    explicit EListError(int index);
};
// A file that a line store could not load.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& path);
};
class EPrinter : public Exception { using Exception::Exception; };
// A synchronised call that can no longer reach the GUI thread (program ending).
class EThreadAborted : public Exception { using Exception::Exception; };

EConvertError NotAnInteger(std::string_view text);   // "'%s' is not a valid integer value"

}  // namespace plat
