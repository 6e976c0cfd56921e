#pragma once

#include "nativeparts.h"
#include "text.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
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

class TForm;

// Every form there is, the application's and any other, in creation order.
const std::vector<TForm*>& Forms();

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
    const String& Caption() const { return caption; }
    // Where the program put the frame; nothing where it left it to the desktop.
    std::optional<int> Left() const { return left; }
    std::optional<int> Top() const { return top; }
    // 0 until the program gives it.
    int ClientWidth() const { return clientWidth; }
    int ClientHeight() const { return clientHeight; }
    const std::vector<String>& Faces() const { return fontFaces; }
    // 0 until the program gives a face: the desktop's own.
    int FontHeight() const { return fontPixels; }
    const String& Icon() const { return icon; }
    TControl* ActiveControl() const { return activeControl; }
    const std::vector<TControl*>& TabOrder() const { return tabOrder; }
    // In creation order, which is stacking order: a later control lies above an earlier one, and
    // the labels beneath all the others.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls; }
    // Closing the main form ends the message loop.
    bool IsMain() const;
    // What the client area scrolls over: every control, shown or not.
    TSize Extent() const;
    // The control that Tab goes to from this one (before it, when backwards), shown and taking
    // the keyboard; from the round's start when the control is in no round. Nothing where none
    // takes the keyboard.
    TControl* NextControl(const TControl* from, bool backwards) const;

private:
    friend class TRadioButton;
    // The checked radio button, else the first, is the group's one stop of Tab.
    void updateRadioTabStops();

    String caption;
    std::optional<int> left;
    std::optional<int> top;
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<String> fontFaces;
    int fontPixels = 0;
    String icon;
    TControl* activeControl = nullptr;
    std::vector<TControl*> tabOrder;
    std::vector<std::unique_ptr<TControl>> controls;
    std::function<void()> onCreate;
    // Last: the platform may read the rest while it makes the window; the form ends it itself,
    // once its controls are gone.
    TNativePart<TNativeForm> native;
};
