#include "browser/SummaryPanel.h"

#include "browser/BrowserPage.h"
#include "widgets/Guarded.h"
#include "widgets/Widgets.h"

#include <QPlainTextEdit>

namespace zorp {

SummaryPanel::SummaryPanel(BrowserPage& page, QWidget* parent) : QFrame(parent), page_(page)
{
    setObjectName("ob_obdesc");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setGeometry(24, 48, 409, 353);

    caption = makeLabel(this, "Label_ObDesc", "Object summary", 8, 6);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->adjustSize();  // sized for the bold text
    ob_obdesmem = new QPlainTextEdit(this);
    ob_obdesmem->setObjectName("ob_obdesmem");
    ob_obdesmem->setGeometry(8, 26, 393, 287);
    ob_obdesmem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ob_obdesmem->setLineWrapMode(QPlainTextEdit::NoWrap);
    ob_obdesmem->setReadOnly(true);
    ob_obdescOK = makeButton(this, "ob_obdescOK", "OK", 164, 320, 81, 25);
    connect(ob_obdescOK, &QPushButton::clicked, this, [this] { guarded([this] { ob_obdescOKClick(); }); });
    hide();
}

void SummaryPanel::ShowSummary(const std::vector<std::string>& lines)
{
    ob_obdesmem->clear();
    show();
    raise();
    ob_obdescOK->setFocus();
    for (const std::string& line : lines)
        ob_obdesmem->appendPlainText(QString::fromStdString(line));
}

void SummaryPanel::ob_obdescOKClick()
{
    page_.ed_ObNumber->setFocus();
    hide();
}

}  // namespace zorp
