// The layer's plain parts as the Windows build has them: conversions, the application title
// from the executable's path, the box texts, and the program's texts through the system's
// wide controls.
#include "harness.h"

#include "platform/application.h"
#include "platform/boxfit.h"
#include "platform/boxtext.h"
#include "platform/controls.h"
#include "platform/conversion.h"
#include "platform/forms.h"
#include "platform/implementation.h"
#include "platform/speech.h"

#include <optional>
#include <vector>

namespace {

using harness::check;
using harness::same;

struct Conversion
{
    const char* name;
    std::string text;
    std::optional<int> value; // nothing: refused
};

const Conversion conversions[] = {
    {"digits", "42", 42},
    {"zero", "0", 0},
    {"minus zero", "-0", 0},
    {"leading spaces", "   42", 42},
    {"space then plus", " +11", 11},
    {"minus", "-11", -11},
    {"leading zeros", "-0000000000000000000029", -29},
    {"top of range", "2147483647", 2147483647},
    {"bottom of range", "-2147483648", -2147483647 - 1},
    {"one past the top", "2147483648", {}},
    {"one past the bottom", "-2147483649", {}},
    {"dollar", "$B", 11},
    {"x", "xB", 11},
    {"X", "XB", 11},
    {"0x", "0xB", 11},
    {"0X", "0Xb", 11},
    {"eight digits, negative", "$FFFFFFF5", -11},
    {"zeros before eight digits", "$00000000FFFFFFF5", -11},
    {"nine digits", "$100000000", {}},
    {"minus before a prefix", "-$B", {}},
    {"bare sign", "-", {}},
    {"bare prefix", "0x", {}},
    {"trailing blank", "42 ", {}},
    {"leading tab", "\t42", {}},
    {"empty", "", {}},
    {"letters", "abc", {}},
    {"accented letter", "\xc3\xa9", {}},
    {"fullwidth digits", "\xef\xbc\x91\xef\xbc\x92", {}},
    {"NUL after digits", std::string("5\0", 2), {}},
    {"format directives", "%s%n%1", {}},
};

harness::Register strToInt("StrToInt", [] {
    for (const Conversion& c : conversions) {
        if (c.value) {
            same(StrToInt(c.text), *c.value, c.name);
            continue;
        }
        try {
            StrToInt(c.text);
            harness::check(false, std::string(c.name) + ": accepted");
        } catch (const EConvertError& error) {
            same(error.Message(), "'" + c.text + "' is not a valid integer value", c.name);
            same(error.Quoted().start, std::size_t{1}, c.name);
            same(error.Quoted().length, c.text.size(), c.name);
        }
    }
});

harness::Register intToStr("IntToStr", [] {
    const std::pair<int, const char*> rows[] = {
        {14, "14"}, {-29, "-29"}, {0, "0"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto& [value, text] : rows) {
        same(IntToStr(value), String(text));
        same(StrToInt(IntToStr(value)), value);
    }
});

// The rule that makes the boxes' caption from the executable's path, with Windows' folders.
harness::Register title("ApplicationTitle", [] {
    const std::pair<const char*, const char*> rows[] = {
        {"C:\\Program Files\\Calsigno\\Calsigno.exe", "Calsigno"},
        {"C:\\Users\\eleve\\Bureau\\EXERCICES.V2.EXE", "Exercices"},
        {"\\\\serveur\\logiciels\\CALSIGNO.EXE", "Calsigno"},
        {"E:/cle/calSIGNO.exe", "calsigno"},
        {"D:\\dossier.v1\\Calsigno", "Calsigno"},
        {"C:\\mixed/slashes\\ÉCOLE.EXE", "École"},
        {"C:\\ΑΡΙΘΜΟΙ.exe", "Αριθμοι"},
        {"C:\\.calsigno.exe", ""},
        {"C.EXE", "C"},
    };
    for (const auto& [path, expected] : rows)
        same(ApplicationTitle(path), String(expected), path);
});

harness::Register lowerCase("NativeLowerCase", [] {
    const std::pair<const char*, const char*> rows[] = {
        {"CALSIGNO", "calsigno"}, {"ÉÈÊÀÇ", "éèêàç"}, {"ΑΒΓ", "αβγ"},     {"ДОМ", "дом"},
        {"abc", "abc"},           {"", ""},           {"1-2_3", "1-2_3"},
    };
    for (const auto& [text, expected] : rows)
        same(NativeLowerCase(text), String(expected), text);
});

harness::Register boxText("BoxText", [] {
    const String before = "'", after = "' is not a valid integer value.";
    const String quotes[] = {"12a", "%s%n", "אבג",
                             "\xe2\x80\xae"
                             "12",
                             "😀"};
    for (const String& quote : quotes) {
        const TBoxText text = BoxText(before + quote + after, {before.size(), quote.size()});
        check(text.drawn.find(quote) != String::npos, "drawn shows " + quote);
        check(text.drawn.find(after) != String::npos, "drawn ends with the sentence");
        same(text.heard, before + quote + after, "heard whole");
    }
    const String nul("1\0"
                     "2",
                     3);
    same(BoxText(before + nul + after, {1, 3}).heard,
         before +
             "1\xe2\x90\x80"
             "2" +
             after,
         "a NUL is heard as its symbol");
    const TBoxText plain = BoxText("Bravo !", {});
    same(plain.drawn, String("Bravo !"));
    same(plain.heard, String("Bravo !"));
});

// The pupil's text, in any script, goes through the system's controls and back unchanged.
harness::Register wideTexts("texts through the controls", [] {
    const String texts[] = {
        "Complétez les fenêtres",
        "(+5)+(-16)",
        "אבג",
        "مرحبا",
        "数学",
        "😀 emoji",
        "ß∑∞",
        "e\xcc\x81 combining",
        "",
        std::string(40000, '7'),
    };
    // The form owns its controls.
    TForm form;
    auto* edit = new TEdit(&form, {0, 0, 57, 26});
    auto* label = new TLabel(&form, {0, 30, 100, 18}, "");
    auto* memo = new TMemo(&form, {0, 60, 200, 100});
    for (const String& text : texts) {
        edit->Text(text);
        same(edit->Text(), text, "edit");
        label->Caption(text);
        same(label->Caption(), text, "label");
    }
    memo->Lines({"première", "", "(+9)+(+5) = 14          (-9)"});
    same(memo->Text(), String("première\n\n(+9)+(+5) = 14          (-9)"), "memo");
});

harness::Register runningTitle("running title",
                               [] { same(Application->Title(), String("tst_layer")); });

// The rows of tests/speech.json, which every platform's suite reads.
struct Spoken
{
    const char* name;
    const char* shown;
    const char* spoken;
};

const Spoken spokenCalculations[] = {
#include "speech_cases.inc"
};

harness::Register spokenCalculation("calculations said in words", [] {
    for (const Spoken& row : spokenCalculations)
        same(SpokenCalculation(row.shown), String(row.spoken), row.name);
});

// The rows of tests/boxfit.json, which every platform's suite reads.
struct BoxFit
{
    const char* name;
    TBounds area;
    std::vector<TBoxShape> shapes;
    std::size_t text;
    int left;
    int top;
};

const BoxFit boxFits[] = {
#include "boxfit_cases.inc"
};

harness::Register boxFit("the text and place of a box", [] {
    for (const BoxFit& row : boxFits) {
        const TBoxPlace place = FitBox(
            row.shapes.size(), [&](std::size_t text) { return row.shapes.at(text); }, row.area);
        same(place.text, row.text, row.name);
        same(place.left, row.left, row.name);
        same(place.top, row.top, row.name);
    }
});

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    return harness::run(argc, argv);
}
