#pragma once

#include <windows.h>

#include <string>

// What screen readers take for a system control where its own text does not say it, given
// through the system's Dynamic Annotation: they read the control's name and description
// through Microsoft Active Accessibility and UI Automation, which both honour it.
void AnnotateName(HWND control, const std::wstring& name);
void AnnotateDescription(HWND control, const std::wstring& description);
// Before the control goes: the annotations are kept apart from it.
void ClearAnnotations(HWND control);
// Before COM is left, at the end of the application.
void ReleaseAnnotations();
