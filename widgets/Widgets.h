// Small builders for the fixed-position controls of the pages: each gets its object name and geometry in one call.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <array>
#include <functional>

namespace zorp {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w = -1, int h = -1);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h);
QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h, bool checked);
QLineEdit* makeEdit(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h);
QComboBox* makeCombo(QWidget* parent, const QString& name, int x, int y, int w, int h);
QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& title, int x, int y, int w, int h);
// A plain raised panel (a container region of a page).
QFrame* makePanel(QWidget* parent, const QString& name, int x, int y, int w, int h);
// A colour swatch: a framed rectangle filled with a PC colour (0x00BBGGRR).
QFrame* makeSwatch(QWidget* parent, const QString& name, int x, int y, int w, int h, unsigned pcColor);
void setSwatchColor(QFrame* swatch, unsigned pcColor);
// Runs `handler` (guarded) whenever `widget` loses the focus, as an edit box's exit event does.
void onFocusOut(QWidget* widget, std::function<void()> handler);
unsigned swatchColor(const QFrame* swatch);
// Shows the palette colour of a C64 colour number typed as text; any other text leaves the swatch as it is.
void showColourSwatch(QFrame* swatch, const QString& text, const std::array<unsigned, 16>& palette);

}  // namespace zorp
