#include "fontcache.h"

#include "scaling.h"
#include "widetext.h"

#include <cwchar>

namespace {

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(const std::wstring& face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    if (face.size() >= LF_FACESIZE)
        return false;
    std::wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

FontCache::~FontCache()
{
    clear();
}

void FontCache::Face(const std::vector<String>& faces)
{
    std::wstring chosen = faces.empty() ? std::wstring() : wide(faces.front());
    for (const String& candidate : faces) {
        if (installed(wide(candidate))) {
            chosen = wide(candidate);
            break;
        }
    }
    if (chosen == face)
        return;
    clear();
    face = chosen;
}

void FontCache::Dpi(UINT newDpi)
{
    if (newDpi == dpi)
        return;
    clear();
    dpi = newDpi;
}

HFONT FontCache::Font(int designPixels)
{
    if (const auto found = fonts.find(designPixels); found != fonts.end())
        return found->second;
    LOGFONTW font{};
    // A negative height asks for the height of the characters, without the leading above them.
    font.lfHeight = -scaled(designPixels, dpi);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    std::wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&font);
    fonts.emplace(designPixels, made);
    return made;
}

void FontCache::clear()
{
    for (const auto& [height, font] : fonts)
        DeleteObject(font);
    fonts.clear();
}
