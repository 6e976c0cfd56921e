/*
 * Keeps the texts and settings that screen readers take for a window handle, and passes them to
 * the Dynamic Annotation service (IAccPropServices). Until StartAnnotations, each annotation is
 * queued in waiting; StartAnnotations creates the service once and replays the queue in order.
 * Separately, given records the last text for each control and property, whether or not the
 * service exists, so Annotated can answer from it. ClearAnnotations drops a control's entries from
 * both and clears them in the service, while ReleaseAnnotations releases the service and empties
 * all state.
 */
#include "annotation.h"

#include "widetext.h"

#include "platform/text.h"

#include <initguid.h>

#include <oleacc.h>

#include <iterator>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// UI Automation's property, which mingw-w64's headers do not name; the service takes it as it
// takes Active Accessibility's own.
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr MSAAPROPID liveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
// UI Automation's LiveSetting value Polite.
constexpr long polite = 1;
// {E2D74F27-3D79-4DC2-B88B-3044963A8AFB}
constexpr MSAAPROPID cultureProperty = {
    0xe2d74f27, 0x3d79, 0x4dc2, {0xb8, 0x8b, 0x30, 0x44, 0x96, 0x3a, 0x8a, 0xfb}};

// property points at one of this file's constants or a PROPID from the system headers, and is
// compared by its address, not by its GUID.
struct Annotation
{
    HWND control;
    const MSAAPROPID* property;
    std::wstring text;
    // A number in place of the text, for a property that takes one.
    bool isNumber = false;
    long number = 0;
};

// ReleaseAnnotations never resets started, so annotations made after it skip the queue and, with
// service null, are recorded only in given.
bool started = false;
std::vector<Annotation> waiting;
IAccPropServices* service = nullptr;
// Keyed by control and property address. The live setting is never stored here, and the language
// is stored as its locale name, not as the number the service gets.
std::map<std::pair<HWND, const MSAAPROPID*>, std::wstring> given;

void annotate(const Annotation& annotation)
{
    // A copy is queued, so the caller's text need not outlive this call.
    if (!started) {
        waiting.push_back(annotation);
        return;
    }
    // Without the service (an older system, or COM not started) the control keeps its own
    // texts: nothing the pupil sees depends on it.
    if (!service)
        return;
    // The service's calls take the object id as a DWORD, while OBJID_CLIENT is a LONG constant,
    // hence the cast.
    const auto object = static_cast<DWORD>(OBJID_CLIENT);
    if (annotation.isNumber) {
        VARIANT value{};
        // A number goes to the service as a VARIANT holding a four-byte integer, and text goes
        // through the string call.
        value.vt = VT_I4;
        value.lVal = annotation.number;
        service->SetHwndProp(annotation.control, object, CHILDID_SELF, *annotation.property, value);
    } else {
        service->SetHwndPropStr(annotation.control, object, CHILDID_SELF, *annotation.property,
                                annotation.text.c_str());
    }
}

void annotate(HWND control, const MSAAPROPID& property, const std::wstring& text)
{
    // given is updated first, so Annotated sees the text even while it is still queued or when
    // there is no service.
    given[{control, &property}] = text;
    annotate({control, &property, text});
}

} // namespace

void AnnotateName(HWND control, const std::wstring& name)
{
    annotate(control, PROPID_ACC_NAME, name);
}

void AnnotateDescription(HWND control, const std::wstring& description)
{
    annotate(control, PROPID_ACC_DESCRIPTION, description);
}

void AnnotateLiveRegion(HWND control)
{
    annotate({control, &liveSettingProperty, {}, true, polite});
}

void AnnotateLanguage(HWND window)
{
    const std::wstring language = wide(textLanguage);
    // The name is recorded as text, while the service is given the locale number derived from it
    // below.
    given[{window, &cultureProperty}] = language;
    // The culture is a locale identifier: French as such, whatever its country.
    const auto locale =
        static_cast<long>(LocaleNameToLCID(language.c_str(), LOCALE_ALLOW_NEUTRAL_NAMES));
    annotate({window, &cultureProperty, {}, true, locale});
}

std::wstring Annotated(HWND control, const char* what)
{
    const std::string_view asked(what);
    // Any other string than "name" or "language" falls through to the description. For example,
    // Annotated(h, "desc") returns the description.
    const MSAAPROPID* property = asked == "name"       ? &PROPID_ACC_NAME
                                 : asked == "language" ? &cultureProperty
                                                       : &PROPID_ACC_DESCRIPTION;
    const auto found = given.find({control, property});
    // An absent entry gives an empty string, the same as an annotation given as empty.
    return found == given.end() ? std::wstring() : found->second;
}

void StartAnnotations()
{
    // Later calls do nothing, so the service is created at most once.
    if (started)
        return;
    started = true;
    // If creation fails, service stays null, and every later call leaves the service out.
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&service))))
        service = nullptr;
    // started is already true here, so each replayed annotation goes to the service instead of
    // back into waiting.
    for (const Annotation& annotation : waiting)
        annotate(annotation);
    waiting.clear();
}

void ClearAnnotations(HWND control)
{
    std::erase_if(waiting, [control](const Annotation& a) { return a.control == control; });
    std::erase_if(given, [control](const auto& entry) { return entry.first.first == control; });
    // These are every property this file sets, and all of them are cleared, whether or not they
    // were ever set on this control.
    static const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION,
                                            liveSettingProperty, cultureProperty};
    if (service)
        service->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                                static_cast<int>(std::size(properties)));
}

void ReleaseAnnotations()
{
    // waiting and given are emptied too, so Annotated returns empty afterwards.
    if (service)
        service->Release();
    service = nullptr;
    waiting.clear();
    given.clear();
}
