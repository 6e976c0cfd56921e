/*
 * Gives each case a fresh form and a record of the boxes it shows. The constructor resets the
 * exercise state, creates the global form and installs a box observer; texts drains the record,
 * and the destructor removes the observer before deleting the form. message looks a text up in the
 * messages table, while start and exerciseState set up and read the exercise through the form.
 */
#include "window.h"
#include "tables/messages.h"

namespace {

struct Message
{
    String name;
    String text;
};

CASES_ROW(Message, name, text)

} // namespace

String message(const String& name)
{
    static const auto messages = cases::rows<Message>(calsigno::tables::messages, "messages");
    for (const Message& m : messages)
        if (m.name == name)
            return m.text;
    FAIL("messages.json has no message ", name);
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
    // The observer is cleared before the form goes, so no box reaches this Window after it is
    // destroyed.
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

std::tuple<std::int8_t, std::int8_t, std::int8_t, std::int8_t, String, String, String, String, char,
           char, char, bool>
exerciseState()
{
    using namespace accueil;
    return {nb1, nb2, nb3, nb4, nbtext1, nbtext2, nbtext3, nbtext4, sign1, sign2, sign3, transflag};
}
