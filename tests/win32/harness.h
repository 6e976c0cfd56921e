#pragma once

#include <functional>
#include <source_location>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// A small harness for the tests of the Windows build, which has no test framework from Debian:
// named cases, each run once, whose failed checks are printed with their place and the values
// compared; the program's status says whether all passed.
namespace harness {

struct Case
{
    std::string name;
    std::function<void()> run;
};

// The cases of one test program, registered by the Register objects of its files.
std::vector<Case>& cases();

struct Register
{
    Register(std::string name, std::function<void()> run);
};

void fail(const std::string& message, const std::source_location& where);

template <class T> std::string shown(const T& value);

template <class T> std::string shown(const std::vector<T>& values)
{
    std::string text = "{";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + shown(values[i]);
    return text + "}";
}

template <class T> std::string shown(const T& value)
{
    std::ostringstream out;
    if constexpr (std::is_same_v<T, char>)
        out << "'" << value << "' (" << static_cast<int>(value) << ")";
    else if constexpr (std::is_integral_v<T>)
        out << static_cast<long long>(value);
    else if constexpr (std::is_convertible_v<T, std::string>)
        out << '"' << std::string(value) << '"';
    else
        out << value;
    return out.str();
}

template <class A, class B>
void same(const A& actual, const B& expected, const std::string& what = {},
          const std::source_location where = std::source_location::current())
{
    if (!(actual == expected))
        fail(what + (what.empty() ? "" : ": ") + "got " + shown(actual) + ", expected " +
                 shown(expected),
             where);
}

inline void check(bool condition, const std::string& what,
                  const std::source_location where = std::source_location::current())
{
    if (!condition)
        fail(what, where);
}

// Runs every case, or those whose name contains the first argument; 0 when all passed.
int run(int argc, char** argv);

} // namespace harness
