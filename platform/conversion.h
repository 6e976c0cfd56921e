#pragma once

#include "text.h"

#include <stdexcept>

// Base of the errors that may escape a handler; the application's default handler shows them.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const String& message) : std::runtime_error(message), message(message) {}
    // The whole message; what() ends at the first NUL character.
    const String& Message() const { return message; }

private:
    String message;
};

class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

String IntToStr(int value);

// The whole text as a 32-bit integer; anything else raises EConvertError.
int StrToInt(const String& text);
