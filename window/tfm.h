#pragma once

#include "platform/controls.h"
#include "platform/forms.h"

// The program's one unit, "accueil" (the welcome window): its name, not a slip for what it
// holds.
namespace accueil {

// The program's one window.
class TFm : public TForm
{
public:
    TFm();

    TButton* Button1;
    TRadioButton* add;
    TButton* Button2;
    TRadioButton* soust;
    TRadioButton* mix;
    TRadioButton* alg;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TEdit* Edit1;
    TLabel* op;
    TEdit* Edit2;
    TCheckBox* simpl;
    TLabel* Label4;
    TLabel* Label5;
    TButton* valid;
    TButton* help;
    TLabel* Label6;
    TButton* trans;
    TButton* Button3;
    TMemo* Memo;
    TButton* quithelp;

    // Like the free routines, the handlers reach the controls through Fm, the program's one
    // window, and not through this; only Button1Click closes its own window. The handlers of the
    // exercises are defined with the routines they run: Button2Click and transClick in
    // newexercise.cpp, validClick in checks.cpp, helpClick in help.cpp.
    void Button1Click();
    void Button2Click();
    void validClick();
    void helpClick();
    void transClick();
    void Button3Click();
    void quithelpClick();
    void FormCreate();
};

extern TFm* Fm;

} // namespace accueil
