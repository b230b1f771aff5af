// Starts ZORP: the application object, the main window, the message loop.
#include "app/ZorpApplication.h"
#include "app/uMain.h"

int main(int argc, char** argv)
{
    zorp::ZorpApplication app(argc, argv);
    zorp::TForm1 form;
    form.show();
    return app.exec();
}
