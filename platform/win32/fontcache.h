#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/text.h"

// A form's face at each height its controls ask for, made for the form's current DPI. The
// fonts live as long as the cache, or until the face or the DPI changes.
class FontCache
{
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The first of the faces that the machine has; the first one when it has none of them, for
    // the system to find the nearest.
    void Face(const std::vector<String>& faces);
    void Dpi(UINT dpi);
    // Heights in pixels at 96 DPI, as the program gives them.
    HFONT Font(int designPixels);

private:
    void clear();

    std::wstring face;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    std::map<int, HFONT> fonts;
};
