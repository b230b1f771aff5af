// The application object: an exception that escapes an event handler is shown in the standard error box and the program goes on.
#pragma once
#include <QApplication>
#include <functional>

namespace zorp {

class ZorpApplication : public QApplication {
public:
    ZorpApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    int depth_ = 0;  // events being handled, one inside the other
};

// Reports an exception in the standard error box (also used where a handler is run outside an event).
void showException(const std::exception& error);

// Runs a handler; any exception ends it and is reported, as for an event handler.
void guarded(const std::function<void()>& handler);

}  // namespace zorp
