#include "window/tfm.h"

#include "platform/application.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.DesktopFileName(CALSIGNO_APP_ID);
    application.CreateForm(accueil::Fm);
    return application.Run();
}
