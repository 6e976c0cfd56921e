#pragma once

#include "nativeparts.h"
#include "text.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TControl;

struct TBounds
{
    int left;
    int top;
    int width;
    int height;
};

struct TSize
{
    int width;
    int height;
};

// The size that holds every one of the bounds, from the client area's corner: what the client
// area scrolls over once the window is smaller.
TSize Extent(const std::vector<TBounds>& bounds);

enum TColor
{
    clBtnFace, // the desktop's colour for the face of buttons
};

// A top-level window whose controls stand at fixed positions on its client area. The form owns
// its controls. When the window is made smaller than its controls, scroll bars appear.
class TForm
{
public:
    TForm();
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void Caption(const String& text);
    // The place of the window's outer frame on the screen, and the size of its client area,
    // where the controls stand; the frame around that area is the desktop's own.
    void Left(int left);
    void Top(int top);
    void ClientWidth(int width);
    void ClientHeight(int height);
    // The first face the machine has is used; the controls inherit it.
    void Font(const std::vector<String>& faces, int pixelHeight);
    // One of the program's own images, by the name of its file in data/ without the extension.
    void Icon(const String& name);
    // The control that has the keyboard focus when the window first comes up.
    void ActiveControl(TControl* control);
    // The keyboard's round through the controls; labels take no part in it.
    void TabOrder(std::initializer_list<TControl*> controls);

    void Show();
    void Close();

    // The form's creation event, fired once the application has created the form.
    template <class F> void OnCreate(F* form, void (F::*handler)())
    {
        onCreate = [form, handler] { (form->*handler)(); };
    }
    void DoCreate();

    // Called by each control on construction: the form owns it from then on.
    void InsertControl(TControl* control);

    // For the platform's own code and its tests.
    TNativeForm& Native() const { return *native; }

private:
    friend class TRadioButton;
    // The checked radio button, else the first, is the group's one stop of Tab.
    void updateRadioTabStops();

    TNativePart<TNativeForm> native;
    // After native: the controls go first, while the window they stand on is still there.
    std::vector<std::unique_ptr<TControl>> controls;
    std::function<void()> onCreate;
};
