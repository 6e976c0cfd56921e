#pragma once

// The arithmetic rules that "Aide" shows, one box each.
namespace accueil {

void ruleSameSign();
void ruleDifferentSigns();
void ruleSubtraction();

} // namespace accueil
