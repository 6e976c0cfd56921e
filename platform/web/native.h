#pragma once

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <cstddef>

// What the layer's objects are made of in a web page: each control is an element of the page,
// known by its number in the page's script (page.js), which the native parts call through
// Emscripten's EM_JS. Places and sizes are the form's own pixels, whatever the scale the page
// draws the form at.
//
// Texts cross as UTF-8 bytes with their length, both ways: Emscripten's own string helpers stop
// at the first NUL, and a pupil's text may hold one.

struct TNativeApplication
{
};

struct TNativeForm
{
    // The client area's size as the page's script last had it.
    int clientWidth = 0;
    int clientHeight = 0;
};

struct TNativeControl
{
    explicit TNativeControl(TControl& control) : control(&control) {}
    ~TNativeControl();
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    TControl* control;
    int element = -1;
};

// A text the page's script made, in a buffer of malloc's, taken over.
String TakenText(char* buffer, std::size_t length);
