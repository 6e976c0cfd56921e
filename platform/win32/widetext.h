#pragma once

#include "platform/text.h"

#include <string>
#include <string_view>

// The program's texts are UTF-8; the system's wide API takes UTF-16. A sequence that is not
// well formed in either becomes U+FFFD, as the system's own conversions make it.
std::wstring wide(std::string_view text);
String narrow(std::wstring_view text);
