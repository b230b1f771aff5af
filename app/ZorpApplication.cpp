#include "app/ZorpApplication.h"

#include "app/Dialogs.h"

#include <exception>

namespace zorp {

ZorpApplication::ZorpApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The name captions the message boxes. No display name is set: Qt would append it to every window title.
    setApplicationName("ZORP by Qwelt");
}

void showException(const std::exception& error) { dialogs().error(QString::fromUtf8(error.what())); }

void guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showException(error);
    }
}

bool ZorpApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        dialogs().error(QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace zorp
