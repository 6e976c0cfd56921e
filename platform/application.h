#pragma once

#include "nativeparts.h"
#include "text.h"

#include <exception>
#include <memory>
#include <vector>

class TForm;

// The application object: the message loop, the forms it owns, and the default handler for
// errors that escape a handler.
class TApplication
{
public:
    // Uses the platform's running application if there is one (as under a test runner), else
    // starts one; without a usable display the program ends here, saying why.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates a form, kept until the application ends, and fires its creation event; the first
    // one is the main form.
    template <class F> void CreateForm(F*& reference)
    {
        reference = new F;
        adoptForm(reference);
    }

    // The desktop entry that describes the program, without ".desktop": the desktop takes the
    // program's name and icon from it, and ties the program's windows to it.
    void DesktopFileName(const String& id);

    // The first form created.
    TForm* MainForm() const { return forms.empty() ? nullptr : forms.front().get(); }

    // Shows the main form and runs the message loop until it is closed.
    int Run();

    // The running executable's name after ApplicationTitle: the caption of every box.
    String Title() const { return title; }

    // Shows the error's message, with a full stop appended, in the error box.
    void HandleException(const std::exception& error);

private:
    void adoptForm(TForm* form);

    TNativePart<TNativeApplication> native;
    std::vector<std::unique_ptr<TForm>> forms;
    String title;
};

extern TApplication* Application;

// The executable's file name without its folder and without everything from its first ".",
// every character after the first in lower case.
String ApplicationTitle(const String& executablePath);
