// Reads the program's windows as test tools do, through the system's own means only: window
// classes, texts, rectangles, styles, checked states and the focus. It answers one JSON line on
// standard output for each command line on standard input:
//   window CAPTION   the shown top-level window of that caption, and its controls
//   box              the shown dialog boxes, with their texts and buttons
//   hints            the shown tooltips
//   file PATH        the icons and version information of an executable file
//   click Z          sends BM_CLICK to the control at place Z in the stacking of the window
//                    CALSIGNO, as a screen reader's action on a button does
//   settext Z TEXT   sets the text of that control, as a screen reader's setting of a value
//                    does
//   colours          the system's colours of faces and windows and of their texts
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

std::wstring utf16(const std::string& text)
{
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        size);
    return result;
}

std::string quoted(const std::wstring& text)
{
    std::string result = "\"";
    for (const char c : utf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            result += escaped;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

// A JSON object built field by field.
class Json
{
public:
    Json& raw(const char* name, const std::string& value)
    {
        out += first ? "" : ",";
        first = false;
        out += '"';
        out += name;
        out += "\":";
        out += value;
        return *this;
    }
    Json& text(const char* name, const std::wstring& value) { return raw(name, quoted(value)); }
    Json& number(const char* name, long long value) { return raw(name, std::to_string(value)); }
    Json& flag(const char* name, bool value) { return raw(name, value ? "true" : "false"); }
    std::string done() const { return out + "}"; }

private:
    std::string out = "{";
    bool first = true;
};

std::string rectangle(const RECT& r)
{
    std::string json = "[";
    json += std::to_string(r.left);
    json += ",";
    json += std::to_string(r.top);
    json += ",";
    json += std::to_string(r.right - r.left);
    json += ",";
    json += std::to_string(r.bottom - r.top);
    return json + "]";
}

std::wstring textOf(HWND window)
{
    // WM_GETTEXT, which the system carries between processes.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The rectangle relative to the client area of the window's parent.
RECT inParent(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string control(HWND window, int z, HWND focus)
{
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    RECT screen;
    GetWindowRect(window, &screen);
    const std::wstring name = classOf(window);
    Json json;
    json.text("class", name).text("text", textOf(window)).number("z", z);
    json.number("id", GetDlgCtrlID(window)).raw("screen", rectangle(screen));
    json.raw("rect", rectangle(inParent(window))).flag("visible", IsWindowVisible(window));
    json.flag("enabled", IsWindowEnabled(window)).flag("tabstop", style & WS_TABSTOP);
    json.flag("group", style & WS_GROUP).flag("focused", window == focus);
    json.number("style", style).number("exstyle", GetWindowLongW(window, GWL_EXSTYLE));
    if (_wcsicmp(name.c_str(), L"Button") == 0) {
        json.flag("checked", SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED);
        json.number("type", style & BS_TYPEMASK);
    }
    if (_wcsicmp(name.c_str(), L"Edit") == 0) {
        const auto selection = static_cast<DWORD>(SendMessageW(window, EM_GETSEL, 0, 0));
        std::string range = "[";
        range += std::to_string(LOWORD(selection));
        range += ",";
        range += std::to_string(HIWORD(selection));
        json.raw("selection", range + "]");
        json.number("limit", static_cast<long long>(SendMessageW(window, EM_GETLIMITTEXT, 0, 0)));
    }
    if (_wcsicmp(name.c_str(), L"Static") == 0)
        json.flag("icon", (style & SS_TYPEMASK) == SS_ICON);
    return json.done();
}

// The direct children, from the top of the stacking order down.
std::string children(HWND parent, HWND focus)
{
    std::string json = "[";
    int z = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (z > 0)
            json += ",";
        json += control(child, z++, focus);
    }
    return json + "]";
}

HWND focusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

std::string monitor(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    Json json;
    json.raw("screen", rectangle(info.rcMonitor)).raw("work", rectangle(info.rcWork));
    return json.done();
}

std::string topLevel(HWND window)
{
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    HWND owner = GetWindow(window, GW_OWNER);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    Json json;
    json.text("class", classOf(window)).text("text", textOf(window));
    json.raw("frame", rectangle(frame)).raw("client", rectangle(client));
    json.number("dpi", GetDpiForWindow(window)).flag("enabled", IsWindowEnabled(window));
    json.flag("foreground", GetForegroundWindow() == window).number("style", style);
    json.flag("hscroll", style & WS_HSCROLL).flag("vscroll", style & WS_VSCROLL);
    json.raw("owner", owner ? quoted(textOf(owner)) : "null");
    json.flag("ownerEnabled", owner && IsWindowEnabled(owner));
    json.raw("monitor", monitor(window)).raw("children", children(window, focusOf(window)));
    return json.done();
}

struct Search
{
    std::wstring caption;
    std::wstring windowClass;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    if (!IsWindowVisible(window))
        return TRUE;
    if (!search->caption.empty() && textOf(window) != search->caption)
        return TRUE;
    if (!search->windowClass.empty() && classOf(window) != search->windowClass)
        return TRUE;
    search->found.push_back(window);
    return TRUE;
}

std::string list(Search search)
{
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    std::string json = "[";
    for (std::size_t i = 0; i < search.found.size(); ++i) {
        json += i ? "," : "";
        json += topLevel(search.found[i]);
    }
    return json + "]";
}

BOOL CALLBACK firstIconName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    *reinterpret_cast<std::wstring*>(found) =
        IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name)) : name;
    return FALSE;
}

BOOL CALLBACK countIcon(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

std::wstring versionString(const std::vector<BYTE>& data, const wchar_t* field)
{
    struct Translation
    {
        WORD language, codePage;
    }* translation = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &size) ||
        size < sizeof *translation)
        return {};
    wchar_t path[128];
    std::swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                  translation->codePage, field);
    wchar_t* value = nullptr;
    if (!VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&value), &size))
        return {};
    return value;
}

std::string file(const std::wstring& path)
{
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    std::wstring firstIcon;
    std::wstring manifest;
    int icons = 0;
    if (module) {
        // The manifest Windows reads at the program's start.
        if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
            const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
            manifest = utf16(std::string(bytes, SizeofResource(module, found)));
        }
        EnumResourceNamesW(module, RT_GROUP_ICON, firstIconName,
                           reinterpret_cast<LONG_PTR>(&firstIcon));
        EnumResourceNamesW(module, RT_GROUP_ICON, countIcon, reinterpret_cast<LONG_PTR>(&icons));
        FreeLibrary(module);
    }
    std::vector<BYTE> version(GetFileVersionInfoSizeW(path.c_str(), nullptr));
    if (!version.empty())
        GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(version.size()), version.data());
    Json fields;
    for (const char* field : {"CompanyName", "FileDescription", "ProductName", "ProductVersion",
                              "FileVersion", "OriginalFilename", "LegalCopyright"})
        fields.text(field, version.empty() ? std::wstring()
                                           : versionString(version, utf16(field).c_str()));
    Json json;
    json.text("firstIcon", firstIcon).number("icons", icons).raw("version", fields.done());
    json.text("manifest", manifest);
    return json.done();
}

// The control at place z of the program's window, from the top of the stacking order.
HWND controlAt(int z)
{
    Search search{L"CALSIGNO", {}, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    HWND child = search.found.empty() ? nullptr : GetWindow(search.found.front(), GW_CHILD);
    for (int i = 0; child && i < z; ++i)
        child = GetWindow(child, GW_HWNDNEXT);
    return child;
}

std::string act(const std::string& argument, bool setsText)
{
    const std::size_t space = argument.find(' ');
    HWND control = controlAt(std::stoi(argument.substr(0, space)));
    if (!control)
        return Json().flag("sent", false).done();
    const LRESULT result =
        setsText
            ? SendMessageW(
                  control, WM_SETTEXT, 0,
                  reinterpret_cast<LPARAM>(
                      utf16(space == std::string::npos ? "" : argument.substr(space + 1)).c_str()))
            : SendMessageW(control, BM_CLICK, 0, 0);
    return Json().flag("sent", true).number("result", static_cast<long long>(result)).done();
}

// The colours the system pairs: a face and its text, a window and its text.
constexpr int schemeColours[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW, COLOR_WINDOWTEXT};
constexpr const char* schemeNames[] = {"face", "facetext", "window", "windowtext"};

std::string colours()
{
    Json json;
    for (std::size_t i = 0; i < std::size(schemeColours); ++i) {
        const COLORREF colour = GetSysColor(schemeColours[i]);
        wchar_t hex[8];
        std::swprintf(hex, std::size(hex), L"%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                      GetBValue(colour));
        json.text(schemeNames[i], hex);
    }
    return json.done();
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::size_t space = line.find(' ');
        const std::string command = line.substr(0, space);
        const std::wstring argument =
            space == std::string::npos ? std::wstring() : utf16(line.substr(space + 1));
        std::string answer;
        if (command == "window")
            answer = list({argument, {}, {}});
        else if (command == "box")
            answer = list({{}, L"#32770", {}});
        else if (command == "hints")
            answer = list({{}, L"tooltips_class32", {}});
        else if (command == "file")
            answer = file(argument);
        else if (command == "colours")
            answer = colours();
        else if (command == "click" || command == "settext")
            answer = act(line.substr(space + 1), command == "settext");
        else
            answer = Json().text("error", utf16(line)).done();
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}
