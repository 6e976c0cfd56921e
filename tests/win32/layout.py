"""The window as the program lays it out, in pixels at 96 DPI: each control's system class,
button type, caption, place and size, and whether it is shown at start, in creation order."""

from windowspupil import BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_PUSHBUTTON, ES_MULTILINE

LABEL, EDIT = "label", "edit"
# name: (kind, caption, left, top, width, height, shown at start)
CONTROLS = {
    "Label1": (LABEL, "Choisissez le style d'exercices :", 24, 88, 194, 18, True),
    "Label2": (LABEL, "Bienvenue dans Calsigno.", 16, 16, 147, 18, True),
    "Label3": (LABEL, "Ce logiciel vous permet de vous entraîner à calculer des sommes de "
               "nombres relatifs.", 18, 40, 510, 18, True),
    # op takes the size of what it says, in the face the machine has.
    "op": (LABEL, "", 150, 212, None, None, True),
    "Label4": (LABEL, "=", 224, 248, 8, 23, False),
    "Label5": (LABEL, "=", 224, 208, 8, 23, False),
    "Label6": (LABEL, "Cliquez sur Nouveau calcul pour faire apparaître des opérations.",
               16, 64, 390, 18, True),
    "Button1": (BS_PUSHBUTTON, "Quitter", 432, 144, 81, 25, True),
    "add": (BS_AUTORADIOBUTTON, "Additions uniquement", 56, 112, 145, 17, True),
    "Button2": (BS_PUSHBUTTON, "Nouveau calcul", 296, 144, 97, 25, True),
    "soust": (BS_AUTORADIOBUTTON, "Soustractions uniquement", 56, 128, 153, 17, True),
    "mix": (BS_AUTORADIOBUTTON, "Additions et soustractions", 56, 144, 161, 17, True),
    "alg": (BS_AUTORADIOBUTTON, "Sommes algébriques", 56, 160, 121, 17, True),
    "Edit1": (EDIT, "", 248, 208, 57, 26, False),
    "Edit2": (EDIT, "", 248, 248, 57, 26, False),
    "simpl": (BS_AUTOCHECKBOX, "Ecriture simplifiée", 64, 296, 121, 25, False),
    "valid": (BS_PUSHBUTTON, "Valider", 432, 208, 81, 25, False),
    "help": (BS_PUSHBUTTON, "Aide", 432, 288, 81, 25, True),
    "trans": (BS_PUSHBUTTON, "Ecrire la transformation en addition", 200, 296, 193, 17, False),
    "Button3": (BS_PUSHBUTTON, "Rappels de cours", 296, 104, 97, 25, True),
    "Memo": (EDIT, None, 8, 8, 529, 361, False),
    "quithelp": (BS_PUSHBUTTON, "Revenir à la page précédente", 368, 312, 161, 33, False),
}

# The keyboard's round through the controls.
TAB_ORDER = ["Button2", "Button1", "Edit1", "Edit2", "valid", "trans", "help", "add", "Button3",
             "soust", "mix", "alg", "simpl", "Memo", "quithelp"]

CLIENT = (561, 384)

REMINDER_LINES = [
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
]

HINTS = {
    "Additions uniquement": "On ne vous proposera que des additions de nombres de signes "
                            "identiques ou différents",
    "Soustractions uniquement": "On ne vous proposera que des soustractions de nombres de "
                                "signes identiques ou différents",
    "Additions et soustractions": "On vous proposera additions et soustractions au hasard",
    "Sommes algébriques": "Vous aurez à transformer puis à calculer des expressions contenant "
                          "des nombres relatifs",
    "Ecriture simplifiée": "Cochez la case si vous voulez écrire l'expression sans "
                           "parenthèses",
}


def by_name(children):
    """The system's controls under the program's names: a button or a label by its class and
    caption, the answer boxes and the two "=" by their rows, the reminder by its many lines, and
    op as the label that says none of the program's captions."""
    named = {}
    edits = sorted((c for c in children if c["class"].lower() == "edit"
                    and not c["style"] & ES_MULTILINE), key=lambda c: c["rect"][1])
    named.update(zip(("Edit1", "Edit2"), edits))
    named.update({"Memo": c for c in children
                  if c["class"].lower() == "edit" and c["style"] & ES_MULTILINE})
    equals = sorted((c for c in children if c["class"].lower() == "static" and c["text"] == "="),
                    key=lambda c: c["rect"][1])
    named.update(zip(("Label5", "Label4"), equals))
    captions = {(kind == LABEL, caption): name for name, (kind, caption, *_rest)
                in CONTROLS.items() if kind != EDIT and caption != "="}
    for child in children:
        key = (child["class"].lower() == "static", child["text"])
        if key in captions:
            named[captions[key]] = child
        elif key[0] and child["text"] != "=":
            named["op"] = child
    return named
