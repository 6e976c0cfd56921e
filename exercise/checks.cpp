#include "checks.h"

#include "newexercise.h"
#include "state.h"
#include "window/tfm.h"

#include "platform/conversion.h"
#include "platform/dialogs.h"

namespace accueil {

namespace {

void showVerdict(bool right)
{
    ShowMessage(right ? "Bravo !" : "Essayez encore");
}

std::int8_t opposite(std::int8_t n)
{
    return static_cast<std::int8_t>(-n);
}

} // namespace

void TFm::validClick()
{
    if (Fm->alg->Checked())
        checkAlgebraic();
    else
        checkOperation();
}

void checkOperation()
{
    if (Fm->Edit1->Text().empty()) {
        ShowMessage("Ecrivez votre réponse dans la fenêtre");
        return;
    }
    if (transflag) {
        if (transformOk())
            showVerdict(StrToInt(Fm->Edit2->Text()) == nb1 - nb2);
        else
            ShowMessage("Recommencez la transformation en addition");
    } else if (sign1 == '+') {
        showVerdict(StrToInt(Fm->Edit1->Text()) == nb1 + nb2);
    } else {
        showVerdict(StrToInt(Fm->Edit1->Text()) == nb1 - nb2);
    }
}

bool transformOk()
{
    return Fm->Edit1->Text() == nbtext1 + "+" + signedText(sign1, nb2);
}

String signedText(char sign, std::int8_t n)
{
    return parenText(sign == '-' ? opposite(n) : n);
}

void checkAlgebraic()
{
    if (Fm->Edit1->Text().empty() || Fm->Edit2->Text().empty()) {
        ShowMessage("Complétez les fenêtres");
        return;
    }
    const bool ok = Fm->simpl->Checked() ? simplifiedOk() : parenSumOk();
    if (ok)
        showVerdict(StrToInt(Fm->Edit2->Text()) == algebraicTotal());
    else
        ShowMessage("Recommencez la transformation des soustractions");
}

bool parenSumOk()
{
    return Fm->Edit1->Text() == nbtext1 + "+" + signedText(sign1, nb2) + "+" +
                                    signedText(sign2, nb3) + "+" + signedText(sign3, nb4);
}

String simplifiedTerm(char sign, std::int8_t n)
{
    // A zero keeps the sign it was written with: "0" when added, "+0" when subtracted.
    const int added = sign == '+' ? n : -n;
    const bool showsPlus = sign == '+' ? n >= 1 : n <= 0;
    String text = showsPlus ? "+" : "";
    text += IntToStr(added);
    return text;
}

bool simplifiedOk()
{
    return Fm->Edit1->Text() == IntToStr(nb1) + simplifiedTerm(sign1, nb2) +
                                    simplifiedTerm(sign2, nb3) + simplifiedTerm(sign3, nb4);
}

std::int8_t algebraicTotal()
{
    std::int8_t total = nb1;
    for (const auto& [sign, n] : {std::pair{sign1, nb2}, {sign2, nb3}, {sign3, nb4}})
        total = static_cast<std::int8_t>(sign == '+' ? total + n : total - n);
    return total;
}

} // namespace accueil
