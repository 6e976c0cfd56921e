#pragma once

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/forms.h"

// What the layer's objects are made of in a web page: each control is an element of the page,
// known by its number in the page's script (page.js). Places and sizes are the form's own
// pixels, whatever the scale the page draws the form at.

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
