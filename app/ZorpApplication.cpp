#include "app/ZorpApplication.h"

#include "widgets/Dialogs.h"
#include "widgets/UndoController.h"

#include <exception>

namespace zorp {

ZorpApplication::ZorpApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The name captions the message boxes. No display name is set: Qt would append it to every window title.
    setApplicationName("ZORP by Qwelt");
}

bool ZorpApplication::notify(QObject* receiver, QEvent* event)
{
    // Only the outermost event ends an undo step: one that arrives while a handler runs belongs to its step.
    struct Depth {
        explicit Depth(int& depth) : depth(depth) { ++depth; }
        ~Depth() { --depth; }
        int& depth;
    };
    bool handled = false;
    {
        Depth depth(depth_);
        try {
            handled = QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            showException(error);
        } catch (...) {
            dialogs().error(QStringLiteral("Unknown error"));
        }
    }
    if (depth_ == 0)
        if (UndoController* undo = undoController())
            guarded([&] { undo->inputHandled(receiver, event); });
    return handled;
}

}  // namespace zorp
