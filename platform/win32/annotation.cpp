#include "annotation.h"

#include <initguid.h>

#include <oleacc.h>

#include <iterator>

namespace {

IAccPropServices*& services()
{
    static IAccPropServices* instance = nullptr;
    static const bool made [[maybe_unused]] =
        SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, reinterpret_cast<void**>(&instance)));
    return instance;
}

void annotate(HWND control, const MSAAPROPID& property, const std::wstring& text)
{
    // Without the service (an older system, or COM not started) the control keeps its own
    // texts: nothing the pupil sees depends on it.
    if (IAccPropServices* service = services())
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

void ClearAnnotations(HWND control)
{
    static const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    if (IAccPropServices* service = services())
        service->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                                static_cast<int>(std::size(properties)));
}

void ReleaseAnnotations()
{
    if (IAccPropServices*& service = services()) {
        service->Release();
        service = nullptr;
    }
}
