// Reading the number boxes and grid cells of the tool panels: a text that holds no integer puts the focus on
// its box before the error goes on to the standard error box.
#pragma once
#include <QString>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace zorp {

int readIntBox(QLineEdit* box);
int readIntCell(QTableWidget* grid, int row, int column);

// A C64 colour 0..15 from a box or cell; another number is refused with a message naming it, focus on it.
int readC64Box(QLineEdit* box);
int readC64Cell(QTableWidget* grid, int row, int column);

// Text of a grid cell; an empty string where the cell has no item.
QString cellText(const QTableWidget* grid, int row, int column);
void setCellText(QTableWidget* grid, int row, int column, const QString& text);

// A centred read-only help text of the given lines.
QWidget* makeHelpText(QWidget* parent, const QString& name, const QStringList& lines, int x, int y, int w, int h);

}  // namespace zorp
