#include "harness.h"

#include <cstdio>
#include <exception>

namespace harness {

namespace {

int failures = 0;
const Case* current = nullptr;

} // namespace

std::vector<Case>& cases()
{
    static std::vector<Case> all;
    return all;
}

Register::Register(std::string name, std::function<void()> run)
{
    cases().push_back({std::move(name), std::move(run)});
}

void fail(const std::string& message, const std::source_location& where)
{
    ++failures;
    std::printf("FAIL %s\n    %s:%u: %s\n", current ? current->name.c_str() : "?",
                where.file_name(), static_cast<unsigned>(where.line()), message.c_str());
}

int run(int argc, char** argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    int ran = 0;
    for (const Case& c : cases()) {
        if (!only.empty() && c.name.find(only) == std::string::npos)
            continue;
        current = &c;
        const int before = failures;
        try {
            c.run();
        } catch (const std::exception& error) {
            fail(std::string("escaped: ") + error.what(), std::source_location::current());
        }
        std::printf("%s %s\n", failures == before ? "PASS" : "FAIL", c.name.c_str());
        ++ran;
    }
    current = nullptr;
    std::printf("%d cases, %d failed checks\n", ran, failures);
    std::fflush(stdout);
    return failures == 0 && ran > 0 ? 0 : 1;
}

} // namespace harness
