// How a page's controls follow the window when it is larger than its specified size: every control keeps the
// place it was given for that size, and each page says which of its controls take the extra room (the views that
// show pictures) and which move along beside them (the panels, at their own sizes).
#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace zorp {

// What a control does with the window's extra width and height; flags to combine.
enum Growth : unsigned {
    GrowsRight = 1,  // wider by the extra width
    GrowsDown = 2,   // taller by the extra height
    MovesRight = 4,  // moved right by the extra width
    MovesDown = 8,   // moved down by the extra height
    Grows = GrowsRight | GrowsDown,
};

// A page's rules, a child of the page; the window finds every one and hands it the extra room.
class PageGrowth : public QObject {
    Q_OBJECT
public:
    explicit PageGrowth(QWidget* page);

    // `control` (any widget inside the page) keeps the geometry it has now, plus what `growth` gives it.
    PageGrowth& add(QWidget* control, unsigned growth);

    // The window is `extra` larger than its specified size (never smaller).
    void grow(QSize extra);

private:
    struct Rule {
        QPointer<QWidget> control;
        QRect specified;
        unsigned growth;
    };
    std::vector<Rule> rules_;
};

}  // namespace zorp
