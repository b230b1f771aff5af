// The open dialog for a picture (declared in widgets/PictureFile.h): it belongs to the window, while the picture
// loading beside it also serves the command line, which has no dialogs.
#include "widgets/Dialogs.h"
#include "widgets/PictureFile.h"

namespace zorp {

QString askPictureFile(const QString& title, bool otherFormats)
{
    OpenDialogSetup setup;
    setup.defaultExt = ".bmp";
    setup.filter = "Bitmap Files|*.bmp";
    if (otherFormats)
        setup.filter += "|Other pictures|*.png;*.gif;*.jpg;*.jpeg;*.pbm;*.pgm;*.ppm;*.xbm;*.xpm";
    setup.title = title;
    setup.kind = "picture";
    return dialogs().openFile(setup);
}

}  // namespace zorp
