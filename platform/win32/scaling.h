#pragma once

#include <windows.h>

// The program's sizes are pixels at 96 DPI; the window shows them at its monitor's DPI.
inline int scaled(int designPixels, UINT dpi)
{
    return MulDiv(designPixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// The smallest size in pixels at 96 DPI that covers the given device pixels.
inline int unscaledUp(int devicePixels, UINT dpi)
{
    const int design = MulDiv(devicePixels, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi));
    return scaled(design, dpi) < devicePixels ? design + 1 : design;
}
