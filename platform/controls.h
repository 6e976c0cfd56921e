#pragma once

#include "forms.h"
#include "nativeparts.h"
#include "text.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The hints' timing, the same on every platform.
constexpr int hintDelayMs = 500;
constexpr int hintDurationMs = 2500;

class TLabel;

// What a control is on every platform, which its native part is made as.
enum class TControlKind
{
    Label,
    Button,
    RadioButton,
    CheckBox,
    Edit,
    Memo
};

// A control on a form's client area. The form owns it.
class TControl
{
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    bool Visible() const;
    void Visible(bool visible);
    int Left() const;
    void Left(int left);
    int Top() const;
    void Top(int top);
    int Width() const;
    void Width(int width);

    // The form's face at another size.
    void FontHeight(int pixels);
    // Pops up when the pointer has rested on the control for hintDelayMs, for hintDurationMs;
    // screen readers read it as the description.
    void Hint(const String& text);
    // What a screen reader calls the control, where its caption does not say it.
    void AccessibleName(const String& name);
    // Screen readers read the caption of the label with the control, said as a calculation
    // (SpokenCalculation) after the lead, and again whenever it changes: what an answer box
    // is for.
    void DescribedBy(TLabel* label, const String& lead);

    // For the platform's own code and its tests.
    TNativeControl& Native() const { return *native; }
    TForm& Owner() const { return *owner; }
    TControlKind Kind() const { return kind; }
    // Where the control stands on the form's client area, in pixels at 96 DPI.
    const TBounds& Bounds() const { return bounds; }
    // The control's own face height in pixels at 96 DPI; 0 for the form's.
    int FontHeight() const { return fontPixels; }
    const String& Hint() const { return hint; }
    const String& AccessibleName() const { return accessibleName; }
    // Whether Tab stops at the control when it is shown: never at a label, at one radio button
    // of the group only (see TRadioButton).
    bool TabStop() const { return tabStop; }

protected:
    // Makes the control's native part, with its caption where the kind shows one, and puts it
    // on the form.
    TControl(TForm* owner, TControlKind kind, const TBounds& bounds, const String& caption = {});
    // Runs an event handler; an error escaping it goes to the application's default handler.
    // Whether the handler ran to its end.
    static bool Fire(const std::function<void()>& handler);

private:
    // A label that sizes itself sets its bounds.
    friend class TLabel;
    friend class TForm;

    TForm* owner;
    TControlKind kind;
    TBounds bounds;
    bool visible = true;
    int fontPixels = 0;
    String hint;
    String accessibleName;
    bool tabStop;
    // Last: the platform may read the rest while it makes it.
    TNativePart<TNativeControl> native;
};

class TLabel : public TControl
{
public:
    TLabel(TForm* owner, const TBounds& bounds, const String& caption);
    String Caption() const;
    void Caption(const String& text);
    // When set, the label takes the size of its caption each time the caption changes.
    void AutoSize(bool enabled);
    // When set, screen readers tell the pupil each new caption, said as a calculation after the
    // lead, without moving the keyboard's focus; nothing changes on screen.
    void Announced(const String& lead);
    // Screen readers read the caption as the name of the form's group of radio buttons, where
    // the platform has such a group: the question the radio buttons answer.
    void NamesRadioGroup();

    // For the platform's own code: takes the size of the caption again, if the label sizes
    // itself, once the caption's measure changed (another font, another screen's resolution).
    void Refit();

private:
    friend class TControl;
    // Tells screen readers of a new caption, as the label's readers asked.
    void Tell(const String& caption);

    bool autoSize = false;
    std::optional<String> announcement;
    std::vector<std::pair<TControl*, String>> described;
};

class TButton : public TControl
{
public:
    TButton(TForm* owner, const TBounds& bounds, const String& caption);
    template <class F> void OnClick(F* form, void (F::*handler)())
    {
        onClick = [form, handler] { (form->*handler)(); };
    }
    // Runs the click handler, as a click, Space or Enter on the button does.
    void Click();
    // When set, screen readers tell the pupil the text once a click has run, without moving the
    // keyboard's focus; nothing changes on screen: what the click changed on the window, for a
    // pupil who cannot see it.
    void Announced(const String& text);

private:
    std::function<void()> onClick;
    std::optional<String> announcement;
};

// Radio buttons on one form form a single group. Tab stops only at the checked one, or at the
// first one while none is checked, so that the keyboard can reach the group.
class TRadioButton : public TControl
{
public:
    TRadioButton(TForm* owner, const TBounds& bounds, const String& caption);
    bool Checked() const;

    // For the platform's own code: after a check of the group changed, whoever changed it,
    // moves the group's tab stop.
    void GroupToggled();
};

class TCheckBox : public TControl
{
public:
    TCheckBox(TForm* owner, const TBounds& bounds, const String& caption);
    bool Checked() const;
};

// A single-line box with no length limit; its whole text is selected when Tab enters it. Its
// undo keeps ordinary typing, never pasted pages.
class TEdit : public TControl
{
public:
    TEdit(TForm* owner, const TBounds& bounds);
    String Text() const;
    void Text(const String& text);
};

// A multi-line box: long lines wrap, no scroll bars, Enter starts a new line and Tab moves on to
// the next control.
class TMemo : public TControl
{
public:
    TMemo(TForm* owner, const TBounds& bounds);
    void Lines(const std::vector<String>& lines);
    String Text() const;
    void Color(TColor color);
    // The most characters the pupil can bring it to, however the text comes in (typed, pasted,
    // dropped or composed); 0, as at first, for no limit.
    void MaxLength(int characters);

    // For the platform's own code: the background given, if any.
    std::optional<TColor> Color() const { return color; }
    int MaxLength() const { return maxLength; }

private:
    std::optional<TColor> color;
    int maxLength = 0;
};
