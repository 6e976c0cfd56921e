#include "application.h"

#include "conversion.h"
#include "dialogs.h"
#include "forms.h"
#include "implementation.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : native(NativeStartApplication(argc, argv))
{
    title = ApplicationTitle(NativeProgramPath());
    Application = this;
}

// The forms go first, while the platform they are made of is still there.
TApplication::~TApplication()
{
    forms.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::DesktopFileName(const String& id)
{
    NativeDesktopFileName(id);
}

int TApplication::Run()
{
    if (TForm* main = MainForm())
        main->Show();
    return NativeMessageLoop();
}

void TApplication::adoptForm(TForm* form)
{
    forms.emplace_back(form);
    form->DoCreate();
}

void TApplication::HandleException(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        ShowErrorBox(own->Message() + ".", own->Quoted());
    else
        ShowErrorBox(String(error.what()) + ".");
}

String ApplicationTitle(const String& executablePath)
{
    const std::size_t folderEnd = executablePath.find_last_of(NativeFolderSeparators());
    String name = executablePath.substr(folderEnd == String::npos ? 0 : folderEnd + 1);
    name = name.substr(0, name.find('.'));
    // The first character whole, however many bytes of UTF-8 it takes.
    std::size_t first = name.empty() ? 0 : 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xc0) == 0x80)
        ++first;
    return name.substr(0, first) + NativeLowerCase(name.substr(first));
}
