// The application object: an exception that escapes an event handler is shown in the standard error box and the program goes on.
#pragma once
#include "widgets/Guarded.h"

#include <QApplication>

namespace zorp {

class ZorpApplication : public QApplication {
public:
    ZorpApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    int depth_ = 0;  // events being handled, one inside the other
};

}  // namespace zorp
