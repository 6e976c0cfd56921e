#pragma once

#include <string>

// The program's texts. They hold UTF-8; comparisons are byte for byte, so an answer matches
// only when it is typed exactly as expected.
using String = std::string;
