/*
 * Shared support for the exercise tests. message looks up a box text by name in the messages
 * table. Window gives each test a fresh exercise state and a new accueil::Fm whose boxes are
 * recorded rather than shown. start chooses a kind, draws, and fixes the operands and signs.
 */
#include "window.h"

namespace {

using std::string_literals::operator""s;

struct Message
{
    String name;
    String text;
};

const auto messages = harness::rows<Message>({
#include "messages/messages.inc"
});

} // namespace

String message(const String& name)
{
    for (const Message& m : messages)
        if (m.name == name)
            return m.text;
    // An unknown name is recorded as a failure and an empty text is returned, so the test goes on.
    harness::check(false, "messages.json has no message " + name);
    return {};
}

Window::Window()
{
    resetExercise();
    accueil::Fm = new accueil::TFm;
    SetBoxObserver([this](const TShownBox& box) { boxes.push_back(box); });
}

Window::~Window()
{
    SetBoxObserver({});
    delete accueil::Fm;
    accueil::Fm = nullptr;
}

std::vector<String> Window::texts()
{
    std::vector<String> result;
    for (const TShownBox& box : boxes)
        result.push_back(box.text);
    boxes.clear();
    return result;
}

void start(const String& kind, const std::vector<int>& operands, const String& signs)
{
    choose(windowControls().at(kind));
    click(accueil::Fm->Button2);
    setExercise(operands, signs);
}
