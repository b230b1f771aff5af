// The window's status line: one line of text on the yellow bar. A message longer than the bar shows its start and
// an ellipsis, and the whole message becomes the bar's tooltip, so nothing said is lost.
#pragma once
#include <QLabel>
#include <QString>

namespace zorp {

class StatusLine : public QLabel {
public:
    explicit StatusLine(QWidget* parent);

    // Shows `message`: whole when it fits, else cut with the whole of it as the tooltip.
    void setMessage(const QString& message);
    const QString& message() const { return message_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QString message_;
};

}  // namespace zorp
