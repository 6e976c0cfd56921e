#include "help.h"

#include "state.h"
#include "window/tfm.h"

#include "platform/dialogs.h"

namespace accueil {

void TFm::helpClick()
{
    // At most one kind is checked, so this is the order add, soust, mix, alg.
    if (Fm->add->Checked() || (Fm->mix->Checked() && sign1 == '+')) {
        if (int{nb1} * int{nb2} > 0)
            ruleSameSign();
        else
            ruleDifferentSigns();
    } else if (Fm->soust->Checked() || Fm->mix->Checked()) {
        ruleSubtraction();
    } else if (Fm->alg->Checked()) {
        if (Fm->simpl->Checked())
            ShowMessage("Ecrivez la somme sans parenthèses dans la première fenêtre et le "
                        "résultat final dans la seconde fenêtre");
        else
            ShowMessage("Transformez les soustractions en additions dans la première fenêtre "
                        "et écrivez le résultat final dans la seconde fenêtre.");
    } else {
        ShowMessage("Sélectionnez le type d'exercice pour commencer.");
    }
}

void ruleSameSign()
{
    ShowMessage("Pour additionner deux nombres de même signe, additionnez leur distance à zéro "
                "et affectez le signe des deux nombres à la somme.");
}

void ruleDifferentSigns()
{
    ShowMessage("Pour additionner deux nombres de signes différents, calculez la différence de "
                "leur distance à zéro et affectez-lui le signe du nombre qui a la plus grande "
                "distance à zéro.");
}

void ruleSubtraction()
{
    // Word for word the program's text, though it is the subtraction that becomes an addition:
    // not a slip to mend.
    ShowMessage("On peut transformer une addition en soustraction à condition de changer le "
                "signe du nombre qui est soustrait.");
}

} // namespace accueil
