// The layer as the Windows build has it: the cases of its plain parts, which every platform's
// suite reads from the same tables (tests/runners: conversions, captions, box texts and fits, the
// calculations said in words), and here the program's texts through the system's wide controls
// and the title of the running program.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/forms.h"

namespace {

// The pupil's text, in any script, goes through the system's controls and back unchanged.
TEST_CASE("texts through the controls")
{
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
        CHECK_MESSAGE(edit->Text() == text, "edit");
        label->Caption(text);
        CHECK_MESSAGE(label->Caption() == text, "label");
    }
    memo->Lines({"première", "", "(+9)+(+5) = 14          (-9)"});
    CHECK(memo->Text() == "première\n\n(+9)+(+5) = 14          (-9)");
}

TEST_CASE("running title")
{
    CHECK(Application->Title() == "tst_layer");
}

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    return doctest::Context(argc, argv).run();
}
