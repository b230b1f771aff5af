// The panels shown over a page (Reduce, Create Sprite Matrix, the store options, ...): Escape closes the one
// showing as its cancelling button does, and only one shows at a time: showing one cancels the other.
#pragma once
#include <QObject>
#include <vector>

class QAbstractButton;
class QWidget;

namespace zorp {

class OverlayPanels : public QObject {
public:
    explicit OverlayPanels(QObject* parent);

    // `cancel` is the button that closes `panel` without doing its work ("Cancel", "Done", "OK").
    void add(QWidget* panel, QAbstractButton* cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* panel;
        QAbstractButton* cancel;
    };
    std::vector<Entry> panels_;
};

}  // namespace zorp
