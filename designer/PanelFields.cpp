#include "designer/PanelFields.h"

#include "designer/BatchColors.h"
#include "model/Convert.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace zorp {

namespace {

void focusCell(QTableWidget* grid, int row, int column)
{
    grid->setCurrentCell(row, column);
    grid->setFocus();
}

}  // namespace

int readIntBox(QLineEdit* box)
{
    try {
        return strToInt(box->text().toStdString());
    } catch (const ConvertError&) {
        box->setFocus();
        throw;
    }
}

int readIntCell(QTableWidget* grid, int row, int column)
{
    try {
        return strToInt(cellText(grid, row, column).toStdString());
    } catch (const ConvertError&) {
        focusCell(grid, row, column);
        throw;
    }
}

int readC64Box(QLineEdit* box)
{
    const int value = readIntBox(box);
    if (!IsC64Colour(value)) {
        box->setFocus();
        throw ConvertError(NotAC64ColourMessage(box->text().toStdString()));
    }
    return value;
}

int readC64Cell(QTableWidget* grid, int row, int column)
{
    const int value = readIntCell(grid, row, column);
    if (!IsC64Colour(value)) {
        focusCell(grid, row, column);
        throw ConvertError(NotAC64ColourMessage(cellText(grid, row, column).toStdString()));
    }
    return value;
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

QWidget* makeHelpText(QWidget* parent, const QString& name, const QStringList& lines, int x, int y, int w, int h)
{
    auto* memo = new QTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setGeometry(x, y, w, h);
    memo->setPlainText(lines.join('\n'));
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    return memo;
}

}  // namespace zorp
