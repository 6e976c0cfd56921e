#pragma once

#include <QString>

// The program's language as a text attribute, as Qt's accessible text interfaces give their
// attributes to screen readers ("name:value;"): Orca reads a text with a voice of the language
// the text's "language" attribute names.
QString languageAttribute();
