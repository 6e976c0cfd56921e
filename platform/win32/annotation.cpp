#include "annotation.h"

#include <initguid.h>

#include <oleacc.h>

#include <iterator>
#include <vector>

namespace {

struct Annotation
{
    HWND control;
    const MSAAPROPID* property;
    std::wstring text;
};

bool started = false;
std::vector<Annotation> waiting;
IAccPropServices* service = nullptr;

void annotate(HWND control, const MSAAPROPID& property, const std::wstring& text)
{
    if (!started) {
        waiting.push_back({control, &property, text});
        return;
    }
    // Without the service (an older system, or COM not started) the control keeps its own
    // texts: nothing the pupil sees depends on it.
    if (service)
        service->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                                text.c_str());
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

void StartAnnotations()
{
    if (started)
        return;
    started = true;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&service))))
        service = nullptr;
    for (const Annotation& annotation : waiting)
        annotate(annotation.control, *annotation.property, annotation.text);
    waiting.clear();
}

void ClearAnnotations(HWND control)
{
    std::erase_if(waiting, [control](const Annotation& a) { return a.control == control; });
    static const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    if (service)
        service->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                                static_cast<int>(std::size(properties)));
}

void ReleaseAnnotations()
{
    if (service)
        service->Release();
    service = nullptr;
    waiting.clear();
}
