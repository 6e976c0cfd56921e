#pragma once

#include "text.h"

#include <stdexcept>

// Base of the errors that may escape a handler; the application's default handler shows them.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const String& message) : std::runtime_error(message), message(message) {}
    // A message that quotes outside text between two parts of its own.
    Exception(const String& before, const String& quoted, const String& after)
        : Exception(before + quoted + after)
    {
        this->quoted = {before.size(), quoted.size()};
    }
    // The whole message; what() ends at the first NUL character.
    const String& Message() const { return message; }
    const TQuoted& Quoted() const { return quoted; }

private:
    String message;
    TQuoted quoted;
};

class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

String IntToStr(int value);

// The whole text as a 32-bit integer; anything else raises EConvertError.
int StrToInt(const String& text);
