#pragma once

// What the tests of every platform do to the window and the exercise state, in the layer's own
// terms: start from the state the program starts with, put a known exercise in place of a
// drawn one, and reach each control by its name.

#include "exercise/newexercise.h"
#include "exercise/state.h"
#include "window/tfm.h"

#include <cstdint>
#include <map>
#include <vector>

inline void resetExercise()
{
    using namespace accueil;
    nb1 = nb2 = nb3 = nb4 = 0;
    nbtext1 = nbtext2 = nbtext3 = nbtext4 = "";
    sign1 = sign2 = sign3 = 0;
    transflag = false;
}

// Replaces the drawn exercise by a known one: the operands left to right and the operators
// between them, as the draw would have left them.
inline void setExercise(const std::vector<int>& operands, const String& signs)
{
    using namespace accueil;
    std::int8_t* numbers[] = {&nb1, &nb2, &nb3, &nb4};
    String* texts[] = {&nbtext1, &nbtext2, &nbtext3, &nbtext4};
    char* operators[] = {&sign1, &sign2, &sign3};
    String operation;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        *numbers[i] = static_cast<std::int8_t>(operands[i]);
        *texts[i] = parenText(*numbers[i]);
        operation += *texts[i];
        if (i < signs.size()) {
            *operators[i] = signs[i];
            operation += signs[i];
        }
    }
    Fm->op->Caption(operation);
}

// Each control of the window by its name.
inline std::map<String, TControl*> windowControls()
{
    using accueil::Fm;
    return {{"Button1", Fm->Button1},  {"add", Fm->add},         {"Button2", Fm->Button2},
            {"soust", Fm->soust},      {"mix", Fm->mix},         {"alg", Fm->alg},
            {"Label1", Fm->Label1},    {"Label2", Fm->Label2},   {"Label3", Fm->Label3},
            {"Edit1", Fm->Edit1},      {"op", Fm->op},           {"Edit2", Fm->Edit2},
            {"simpl", Fm->simpl},      {"Label4", Fm->Label4},   {"Label5", Fm->Label5},
            {"valid", Fm->valid},      {"help", Fm->help},       {"Label6", Fm->Label6},
            {"trans", Fm->trans},      {"Button3", Fm->Button3}, {"Memo", Fm->Memo},
            {"quithelp", Fm->quithelp}};
}
