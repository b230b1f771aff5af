/*
 * Places controls from the geometry recorded by add, which must therefore run while the page has
 * its specified size.
 */
#include "widgets/PageGrowth.h"

#include <QWidget>
#include <algorithm>

namespace zorp {

PageGrowth::PageGrowth(QWidget* page) : QObject(page) { setObjectName("PageGrowth"); }

PageGrowth& PageGrowth::add(QWidget* control, unsigned growth)
{
    rules_.push_back({control, control->geometry(), growth});
    return *this;
}

void PageGrowth::grow(QSize extra)
{
    const int dx = std::max(extra.width(), 0), dy = std::max(extra.height(), 0);
    for (const Rule& rule : rules_) {
        // The QPointer turns null once its control is deleted.
        if (!rule.control)
            continue;
        // Starting from the recorded place keeps calls from adding up: width 100 with extra 20,
        // then 30, ends at 130, not 150.
        QRect place = rule.specified;
        place.translate(rule.growth & MovesRight ? dx : 0, rule.growth & MovesDown ? dy : 0);
        place.setSize(place.size() + QSize(rule.growth & GrowsRight ? dx : 0, rule.growth & GrowsDown ? dy : 0));
        if (rule.control->geometry() != place)
            rule.control->setGeometry(place);
    }
}

}  // namespace zorp
