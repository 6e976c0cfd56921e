#pragma once

#include "text.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QMainWindow;
class QWidget;
class TControl;

enum TColor
{
    clBtnFace, // the palette's button face
    clWindow,  // the palette's text-entry background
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

    String Caption() const;
    void Caption(const String& text);
    // Left and top of the outer frame; width and height of the client area.
    void SetBounds(int left, int top, int clientWidth, int clientHeight);
    // The first face the machine has is used; the controls inherit it.
    void Font(const std::vector<String>& faces, int pixelHeight);
    void Icon(const String& resource);
    // The control that has the keyboard focus when the window first comes up.
    void ActiveControl(TControl* control);
    // Tab goes through the controls in this order.
    void TabOrder(std::initializer_list<TControl*> controls);

    void Show();
    void Close();

    // The form's creation event, fired once the application has created the form.
    template <class F> void OnCreate(F* form, void (F::*handler)())
    {
        onCreate = [form, handler] { (form->*handler)(); };
    }
    void DoCreate();

    QWidget* Handle() const;
    QWidget* Surface() const { return surface; }

    // Called by each control on construction: the form owns it from then on.
    void InsertControl(TControl* control);

private:
    QMainWindow* window;
    QWidget* surface;
    std::vector<std::unique_ptr<TControl>> controls;
    std::function<void()> onCreate;
};

// The palette's colour for a TColor.
void ApplyColor(QWidget* widget, TColor color);
