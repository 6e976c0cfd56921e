#pragma once

#include <memory>

// What the application, a form and a control are made of on the platform the program runs on.
struct TNativeApplication;
struct TNativeForm;
struct TNativeControl;

// Ends one of those parts. Defined by each platform, where the parts are whole, so that the
// shared code can own them and end them in its own order.
struct TNativeEnd
{
    void operator()(TNativeApplication* application) const;
    void operator()(TNativeForm* form) const;
    void operator()(TNativeControl* control) const;
};

template <class Part> using TNativePart = std::unique_ptr<Part, TNativeEnd>;
