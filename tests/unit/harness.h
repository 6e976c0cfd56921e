#pragma once

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A small harness for the tests built for Windows and for the web page, which have no test
// framework from Debian for their compilers: named cases, each run once, whose failed checks are
// printed with their place, the row of the case table they came from and the values compared;
// the program's status says whether all passed.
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

// Where a check stands: the file and line that std::source_location would give, which the web
// page's C++ library lacks, from the builtins that both compilers have.
void fail(const std::string& message, const char* file, unsigned line);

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
          const char* file = __builtin_FILE(), unsigned line = __builtin_LINE())
{
    if (!(actual == expected))
        fail(what + (what.empty() ? "" : ": ") + "got " + shown(actual) + ", expected " +
                 shown(expected),
             file, line);
}

inline void check(bool condition, const std::string& what, const char* file = __builtin_FILE(),
                  unsigned line = __builtin_LINE())
{
    if (!condition)
        fail(what, file, line);
}

// Runs every case, or those whose name contains the first argument; 0 when all passed.
int run(int argc, char** argv);

// The rows of a case table, from the makers that calsigno_case_rows writes for it (cmake/
// calsigno.cmake): each sets the members of a row that its table gives.
template <class Row> std::vector<Row> rows(std::initializer_list<void (*)(Row&)> makers)
{
    std::vector<Row> made;
    for (const auto make : makers)
        make(made.emplace_back());
    return made;
}

// The row whose checks are running, which names their failures.
void row(const std::string& name);

// Checks each row of a table; no row would pass every test.
template <class Row, class Check> void eachRow(const std::vector<Row>& rows, Check check)
{
    harness::check(!rows.empty(), "the table holds rows");
    for (const Row& r : rows) {
        row(r.name);
        check(r);
    }
    row({});
}

// A text of a table: as it is, or made of parts each repeated a number of times.
struct Text
{
    Text() = default;
    Text(std::string text) : value(std::move(text)) {}
    Text(std::initializer_list<std::pair<std::string, int>> parts)
    {
        for (const auto& [part, times] : parts)
            for (int i = 0; i < times; ++i)
                value += part;
    }
    operator const std::string&() const { return value; }

    std::string value;
};

} // namespace harness
