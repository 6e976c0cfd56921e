#include "harness.h"

#include <cstdio>
#include <exception>

namespace harness {

namespace {

int failures = 0;
const Case* current = nullptr;
std::string currentRow;
int rowsChecked = 0;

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

void fail(const std::string& message, const char* file, unsigned line)
{
    ++failures;
    const std::string name =
        (current ? current->name : "?") + (currentRow.empty() ? "" : " / " + currentRow);
    std::printf("FAIL %s\n    %s:%u: %s\n", name.c_str(), file, line, message.c_str());
}

void row(const std::string& name)
{
    currentRow = name;
    if (!name.empty())
        ++rowsChecked;
}

int run(int argc, char** argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    int ran = 0;
    for (const Case& c : cases()) {
        if (!only.empty() && c.name.find(only) == std::string::npos)
            continue;
        current = &c;
        rowsChecked = 0;
        const int before = failures;
        try {
            c.run();
        } catch (const std::exception& error) {
            fail(std::string("escaped: ") + error.what(), __builtin_FILE(), __builtin_LINE());
        }
        currentRow.clear();
        const std::string rows = rowsChecked ? " (" + std::to_string(rowsChecked) + " rows)" : "";
        std::printf("%s %s%s\n", failures == before ? "PASS" : "FAIL", c.name.c_str(),
                    rows.c_str());
        ++ran;
    }
    current = nullptr;
    std::printf("%d cases, %d failed checks\n", ran, failures);
    std::fflush(stdout);
    return failures == 0 && ran > 0 ? 0 : 1;
}

} // namespace harness
