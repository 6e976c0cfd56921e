#include "help.h"

#include "platform/dialogs.h"

namespace accueil {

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
    ShowMessage("On peut transformer une addition en soustraction à condition de changer le "
                "signe du nombre qui est soustrait.");
}

} // namespace accueil
