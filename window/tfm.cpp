#include "tfm.h"

#include "platform/random.h"

namespace accueil {

TFm* Fm = nullptr;

namespace {

// "Comic Sans MS" where the machine has it, else its free look-alike.
const std::vector<String> faces{"Comic Sans MS", "Comic Neue"};
constexpr int formFontPx = 11;   // 8 points
constexpr int textFontPx = 13;   // 10 points
constexpr int equalsFontPx = 16; // 12 points

// Nothing typed in the course reminder is read, but a text box lays out a long line again at
// every key: beyond this, a pasted page would keep a core busy and each key would take seconds
// to show. No pupil types that much.
constexpr int reminderMaxLength = 8 * 1024;

const std::vector<String> courseReminder{
    "ADDITION DE DEUX NOMBRES DE MEME SIGNE",
    "",
    "(+9)+(+5) = 9 + 5 = 14          (-9) + (-5) = - (9+5) = -14",
    "Dans les deux cas, on effectue mentalement une addition.",
    "",
    "ADDITION DE DEUX NOMBRES DE SIGNES DIFFERENTS",
    "",
    "(+7) + (-4) = + (7-4) = 3       (+6) + (-8) = - (8-6) = -2",
    "Dans les deux cas, on effectue mentalement une soustraction.",
    "Le signe du résultat est le signe du nombre qui a la plus grande distance à zéro.",
    "",
    "SOUSTRACTION",
    "",
    "Soustraire, c'est additionner l'opposé.",
    "",
    "On peut transformer (+5) - (+16) en (+5) + (-16).",
    "On peut transformer (-11) - (-4) en (-11) + (+4).",
};

} // namespace

TFm::TFm()
{
    Caption("CALSIGNO");
    Left(118);
    Top(125);
    // The client area the controls stand on: the window's outer 569 x 411 less its frame, which
    // each desktop draws as its own around it.
    ClientWidth(561);
    ClientHeight(384);
    Font(faces, formFontPx);
    Icon("calsigno-window");

    // Creation order is stacking order: a later control lies above an earlier one.
    // clang-format off
    //                             left top  width height
    Label1 = new TLabel(this,      {24,  88, 194, 18}, "Choisissez le style d'exercices :");
    Label2 = new TLabel(this,      {16,  16, 147, 18}, "Bienvenue dans Calsigno.");
    Label3 = new TLabel(this,      {18,  40, 510, 18},
                        "Ce logiciel vous permet de vous entraîner à calculer des sommes de "
                        "nombres relatifs.");
    op = new TLabel(this,          {150, 212, 4,  18}, "");
    Label4 = new TLabel(this,      {224, 248, 8,  23}, "=");
    Label5 = new TLabel(this,      {224, 208, 8,  23}, "=");
    Label6 = new TLabel(this,      {16,  64, 390, 18},
                        "Cliquez sur Nouveau calcul pour faire apparaître des opérations.");
    Button1 = new TButton(this,    {432, 144, 81, 25}, "Quitter");
    add = new TRadioButton(this,   {56, 112, 145, 17}, "Additions uniquement");
    Button2 = new TButton(this,    {296, 144, 97, 25}, "Nouveau calcul");
    soust = new TRadioButton(this, {56, 128, 153, 17}, "Soustractions uniquement");
    mix = new TRadioButton(this,   {56, 144, 161, 17}, "Additions et soustractions");
    alg = new TRadioButton(this,   {56, 160, 121, 17}, "Sommes algébriques");
    Edit1 = new TEdit(this,        {248, 208, 57, 26});
    Edit2 = new TEdit(this,        {248, 248, 57, 26});
    simpl = new TCheckBox(this,    {64, 296, 121, 25}, "Ecriture simplifiée");
    valid = new TButton(this,      {432, 208, 81, 25}, "Valider");
    help = new TButton(this,       {432, 288, 81, 25}, "Aide");
    trans = new TButton(this,      {200, 296, 193, 17}, "Ecrire la transformation en addition");
    Button3 = new TButton(this,    {296, 104, 97, 25}, "Rappels de cours");
    Memo = new TMemo(this,         {8,   8, 529, 361});
    quithelp = new TButton(this,   {368, 312, 161, 33}, "Revenir à la page précédente");
    // clang-format on

    using Controls = std::initializer_list<TControl*>;
    for (TControl* control : Controls{Label1, Label2, Label3, op, Label6, Edit1, Edit2, Memo})
        control->FontHeight(textFontPx);
    Label4->FontHeight(equalsFontPx);
    Label5->FontHeight(equalsFontPx);
    op->AutoSize(true);

    for (TControl* control :
         Controls{Label4, Label5, Edit1, Edit2, simpl, valid, trans, Memo, quithelp})
        control->Visible(false);

    add->Hint("On ne vous proposera que des additions de nombres de signes identiques ou "
              "différents");
    soust->Hint("On ne vous proposera que des soustractions de nombres de signes identiques ou "
                "différents");
    mix->Hint("On vous proposera additions et soustractions au hasard");
    alg->Hint("Vous aurez à transformer puis à calculer des expressions contenant des nombres "
              "relatifs");
    simpl->Hint("Cochez la case si vous voulez écrire l'expression sans parenthèses");

    // The program's messages call the answer boxes the first and the second window.
    Edit1->AccessibleName("Première fenêtre");
    Edit2->AccessibleName("Seconde fenêtre");
    Memo->AccessibleName("Rappels de cours");
    // A pupil who cannot see the screen hears each exercise drawn, and hears it again on
    // reaching a box that answers it.
    op->Announced("Calcul : ");
    Edit1->DescribedBy(op, "Calcul : ");
    Edit2->DescribedBy(op, "Valeur de ");
    // What the transformation button and the reminder change on the window, said where it does
    // not show.
    trans->Announced("Seconde fenêtre ouverte : écrivez la transformation en addition dans la "
                     "première fenêtre et le résultat dans la seconde fenêtre.");
    Button3->Announced("Rappels de cours, par-dessus la fenêtre : " + courseReminder.front());
    Label1->NamesRadioGroup();
    Memo->Lines(courseReminder);
    Memo->Color(clBtnFace);
    Memo->MaxLength(reminderMaxLength);

    TabOrder({Button2, Button1, Edit1, Edit2, valid, trans, help, add, Button3, soust, mix, alg,
              simpl, Memo, quithelp});
    ActiveControl(Button2);

    Button1->OnClick(this, &TFm::Button1Click);
    Button2->OnClick(this, &TFm::Button2Click);
    valid->OnClick(this, &TFm::validClick);
    help->OnClick(this, &TFm::helpClick);
    trans->OnClick(this, &TFm::transClick);
    Button3->OnClick(this, &TFm::Button3Click);
    quithelp->OnClick(this, &TFm::quithelpClick);
    OnCreate(this, &TFm::FormCreate);
}

void TFm::FormCreate()
{
    Randomize();
}

void TFm::Button1Click()
{
    Close();
}

void TFm::Button3Click()
{
    Fm->Memo->Visible(true);
    Fm->quithelp->Visible(true);
}

void TFm::quithelpClick()
{
    Fm->Memo->Visible(false);
    Fm->quithelp->Visible(false);
}

} // namespace accueil
