#pragma once

// What "Aide" shows: the arithmetic rules, one box each, and the instructions of TFm::helpClick.
namespace accueil {

void ruleSameSign();
void ruleDifferentSigns();
void ruleSubtraction();

} // namespace accueil
