#pragma once

#include <windows.h>

#include <string>

// What screen readers take for a system control where its own text does not say it, given
// through the system's Dynamic Annotation: they read the control's name and description
// through Microsoft Active Accessibility and UI Automation, which both honour it.
// Until StartAnnotations, they are kept and given then: the service takes COM and a library
// that a start is better without.
void AnnotateName(HWND control, const std::wstring& name);
void AnnotateDescription(HWND control, const std::wstring& description);
// A control whose changes screen readers say as they come, politely (UI Automation's live
// setting), when told of them by EVENT_OBJECT_LIVEREGIONCHANGED.
void AnnotateLiveRegion(HWND control);
// A window whose texts are in the program's language (UI Automation's Culture), whatever the
// system's: screen readers pick their voice by it.
void AnnotateLanguage(HWND window);
// The name, description or language last given to the control ("name", "description",
// "language", the last as a locale name), whether or not the system has the service; for the
// tests, since Wine has none.
std::wstring Annotated(HWND control, const char* what);
// Once the window is up.
void StartAnnotations();
// Before the control goes: the annotations are kept apart from it.
void ClearAnnotations(HWND control);
// Before COM is left, at the end of the application.
void ReleaseAnnotations();
