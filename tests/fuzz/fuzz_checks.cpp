// "Valider" on a random exercise with random answers, through the real window: the one box it
// shows must be the one the model of the checks predicts, so "Bravo !" comes for a right answer
// and for nothing else, and every other outcome is one of the program's own messages or the
// conversion error.
#include "model.h"
#include "tables/messages.h"

#include "exercise/newexercise.h"
#include "exercise/state.h"
#include "window/tfm.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/qt/native.h"

#include <QAbstractButton>
#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace accueil;

namespace {

// Filled by the observer set in LLVMFuzzerInitialize, and cleared before each Valider.
std::vector<TShownBox> boxes;

// The program's box texts, from the table every platform's suite reads.
std::string message(const std::string& name)
{
    // Parsed once; an unknown name aborts, which the fuzzer reports as a crash.
    static const nlohmann::json messages =
        nlohmann::json::parse(calsigno::tables::messages).at("messages");
    for (const nlohmann::json& m : messages)
        if (m.at("name") == name)
            return m.at("text");
    std::fprintf(stderr, "messages.json has no message %s\n", name.c_str());
    std::abort();
}

// Predicts the one box Valider shows, from the answer boxes and the exercise state as set now. For
// kind 3 both boxes are needed, and the first must be the rewriting. With nb1 5, signs '-', '+',
// '-' and terms 3, 2, -4, unsimplified, it reads (+5)+(-3)+(+2)+(+4), and the second box is
// checked against the total 8.
std::string modelVerdict(int kind, bool simplified)
{
    const std::string first = Fm->Edit1->Text(), second = Fm->Edit2->Text();
    auto added = [](char sign, int n) { return sign == '+' ? n : -n; };
    // A text the model refuses gives the conversion error; otherwise the verdict is bravo for the
    // expected value and again for any other.
    auto value = [](const std::string& text, int right) {
        const std::optional<int> answer = modelInteger(text);
        if (!answer)
            return modelRefusal(text);
        return message(*answer == right ? "bravo" : "again");
    };
    if (kind == 3) {
        if (first.empty() || second.empty())
            return message("fillBoth");
        const char signs[] = {sign1, sign2, sign3};
        const int terms[] = {nb2, nb3, nb4};
        std::string rewritten = simplified ? std::to_string(nb1) : modelParen(nb1);
        int total = nb1;
        for (int k = 0; k < 3; ++k) {
            const int term = added(signs[k], terms[k]);
            total += term;
            if (!simplified)
                rewritten += "+" + modelParen(term);
            else if (term == 0)
                rewritten += signs[k] == '+' ? "0" : "+0";
            else
                rewritten += (term > 0 ? "+" : "") + std::to_string(term);
        }
        if (first != rewritten)
            return message("redoSubtractions");
        return value(second, total);
    }
    if (first.empty())
        return message("answerEmpty");
    // With transflag, the first box must hold nb1 and the second term written as an addition, and
    // the second box is checked against nb1 - nb2.
    if (transflag) {
        if (first != modelParen(nb1) + "+" + modelParen(added(sign1, nb2)))
            return message("redoAddition");
        return value(second, nb1 - nb2);
    }
    return value(first, sign1 == '+' ? nb1 + nb2 : nb1 - nb2);
}

// A term from -29 to 29; a zero becomes 1 unless zero is allowed.
std::int8_t operand(FuzzedDataProvider& data, bool mayBeZero)
{
    const int n = data.ConsumeIntegralInRange<int>(-29, 29);
    return static_cast<std::int8_t>(n == 0 && !mayBeZero ? 1 : n);
}

} // namespace

// Runs once. The offscreen platform needs no display, and the static application and the one Fm
// serve every input, each of which overwrites the state it uses.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static TApplication application(*argc, *argv);
    Fm = new TFm;
    SetBoxObserver([](const TShownBox& box) { boxes.push_back(box); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    TRadioButton* kinds[] = {Fm->add, Fm->soust, Fm->mix, Fm->alg};
    const int kind = data.ConsumeIntegralInRange<int>(0, 3);
    static_cast<QAbstractButton*>(kinds[kind]->Native().widget)->setChecked(true);
    const bool simplified = data.ConsumeBool();
    static_cast<QAbstractButton*>(Fm->simpl->Native().widget)->setChecked(simplified);
    transflag = data.ConsumeBool();

    // When no sum is drawn, nb3 and nb4 may be zero, and the second and third signs may be the
    // zero character.
    const bool sumDrawn = data.ConsumeBool();
    nb1 = operand(data, false);
    nb2 = operand(data, false);
    nb3 = operand(data, !sumDrawn);
    nb4 = operand(data, !sumDrawn);
    nbtext1 = parenText(nb1);
    nbtext2 = parenText(nb2);
    nbtext3 = parenText(nb3);
    nbtext4 = parenText(nb4);
    const char signs[] = {'+', '-', 0};
    sign1 = signs[data.ConsumeIntegralInRange<int>(0, 1)];
    sign2 = signs[data.ConsumeIntegralInRange<int>(0, sumDrawn ? 1 : 2)];
    sign3 = signs[data.ConsumeIntegralInRange<int>(0, sumDrawn ? 1 : 2)];

    // The first answer takes up to 64 characters of the input, and the second takes all the rest.
    Fm->Edit1->Text(data.ConsumeRandomLengthString(64));
    Fm->Edit2->Text(data.ConsumeRemainingBytesAsString());

    // The prediction reads the window before Valider acts on it.
    const std::string expected = modelVerdict(kind, simplified);
    boxes.clear();
    Fm->valid->Click();
    if (boxes.size() != 1 || boxes[0].text != expected) {
        std::fprintf(stderr, "expected [%s], shown %zu box(es): [%s]\n", expected.c_str(),
                     boxes.size(), boxes.empty() ? "" : boxes[0].text.c_str());
        std::abort();
    }
    // Only the conversion refusal, quoted text followed by the fixed sentence, must come as an
    // error box; every other verdict must not.
    const bool error = expected.find("' is not a valid integer value.") != std::string::npos &&
                       expected.front() == '\'';
    if ((boxes[0].kind == TBoxKind::Error) != error)
        std::abort();
    return 0;
}
