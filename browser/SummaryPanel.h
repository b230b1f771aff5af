// The "Object summary" panel over the Browser view: the current object's stored sprites as text, "OK" to close.
#pragma once
#include <QFrame>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zorp {

class BrowserPage;

class SummaryPanel : public QFrame {
public:
    SummaryPanel(BrowserPage& page, QWidget* parent);

    QLabel* caption = nullptr;              // "Object summary"
    QPlainTextEdit* ob_obdesmem = nullptr;  // the lines, vertical scroll bar
    QPushButton* ob_obdescOK = nullptr;     // "OK"

    // Clears the memo, shows the panel over the view, focuses "OK" and writes the lines.
    void ShowSummary(const std::vector<std::string>& lines);
    // The focus back to the object number list, then the panel hidden.
    void ob_obdescOKClick();

private:
    BrowserPage& page_;
};

}  // namespace zorp
