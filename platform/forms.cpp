#include "forms.h"

#include "controls.h"

void TForm::DoCreate()
{
    if (onCreate)
        onCreate();
}

void TForm::InsertControl(TControl* control)
{
    controls.emplace_back(control);
}
