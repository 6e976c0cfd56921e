#include "newexercise.h"

#include "state.h"
#include "window/tfm.h"

#include "platform/conversion.h"
#include "platform/dialogs.h"
#include "platform/random.h"

namespace accueil {

namespace {

// An operand is the difference of two numbers drawn in 0..29.
constexpr int drawRange = 30;

// Where the controls go for a rewritten sum, which needs room and a second box ...
constexpr int sumAnswerWidth = 150;
constexpr int sumOperationLeft = 80;
// ... and for a single operation.
constexpr int operationAnswerWidth = 57;
constexpr int operationLeft = 150;
constexpr int operationValidTop = 208;
// "Valider" stands beside the second answer box whenever that box is shown: for a sum, and
// once a subtraction is being transformed, which needs a wider first box.
constexpr int validBesideSecondBoxTop = 248;
constexpr int transformationWidth = 100;

} // namespace

void TFm::Button2Click()
{
    if (!Fm->add->Checked() && !Fm->soust->Checked() && !Fm->mix->Checked() &&
        !Fm->alg->Checked()) {
        ShowMessage("Sélectionnez la variété d'exercice");
        return;
    }
    drawNumbers();
    layoutExercise();
    showOperation();
}

void drawNumbers()
{
    if (Fm->alg->Checked()) {
        drawNumber(nb3, nbtext3);
        drawNumber(nb4, nbtext4);
    }
    drawNumber(nb1, nbtext1);
    drawNumber(nb2, nbtext2);
}

void drawNumber(std::int8_t& n, String& text)
{
    int value = 0;
    while (value == 0) {
        const int first = Random(drawRange);
        const int second = Random(drawRange);
        value = first - second;
    }
    n = static_cast<std::int8_t>(value);
    text = parenText(n);
}

String parenText(std::int8_t n)
{
    String text = n > 0 ? "(+" : "(";
    text += IntToStr(n);
    text += ")";
    return text;
}

void layoutExercise()
{
    Fm->Label5->Visible(true);
    Fm->valid->Visible(true);
    Fm->Edit1->Text("");
    if (Fm->alg->Checked()) {
        Fm->Edit1->Width(sumAnswerWidth);
        Fm->op->Left(sumOperationLeft);
        Fm->valid->Top(validBesideSecondBoxTop);
        Fm->simpl->Visible(true);
        Fm->Label4->Visible(true);
        Fm->Edit2->Visible(true);
        Fm->Edit2->Text("");
        Fm->trans->Visible(false);
    } else {
        Fm->Edit1->Width(operationAnswerWidth);
        Fm->op->Left(operationLeft);
        Fm->valid->Top(operationValidTop);
        Fm->simpl->Visible(false);
        Fm->Label4->Visible(false);
        Fm->Edit2->Visible(false);
        Fm->trans->Visible(Fm->soust->Checked());
        transflag = false;
    }
    Fm->Edit1->Visible(true);
}

void TFm::transClick()
{
    Fm->Edit1->Width(transformationWidth);
    Fm->valid->Top(validBesideSecondBoxTop);
    Fm->Label4->Visible(true);
    Fm->Edit2->Visible(true);
    Fm->Edit2->Text("");
    transflag = true;
}

char drawSign()
{
    return Random(2) == 0 ? '+' : '-';
}

void showOperation()
{
    if (Fm->alg->Checked()) {
        sign1 = drawSign();
        sign2 = drawSign();
        sign3 = drawSign();
        Fm->op->Caption(nbtext1 + sign1 + nbtext2 + sign2 + nbtext3 + sign3 + nbtext4);
        return;
    }
    if (Fm->add->Checked())
        sign1 = '+';
    if (Fm->soust->Checked())
        sign1 = '-';
    if (Fm->mix->Checked())
        sign1 = drawSign();
    Fm->op->Caption(nbtext1 + sign1 + nbtext2);
}

} // namespace accueil
