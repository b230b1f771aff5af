// The tooltips of the window's controls, in one table keyed by the controls' object names, applied once the window
// is built: every button, box, check box, swatch and list says what it does. A control that already has a hint of its
// own keeps it.
#pragma once
#include <span>

class QWidget;

namespace zorp {

// Marks a colour swatch (a plain frame) as a control, so that the tooltip check finds it.
inline constexpr const char* SwatchProperty = "zorpSwatch";

struct TooltipText {
    const char* name;  // the control's object name
    const char* text;  // one sentence
};

std::span<const TooltipText> TooltipTexts();

// Gives each control under `root` whose object name the table holds, and that has no tooltip yet, its text.
void applyTooltips(QWidget* root);

}  // namespace zorp
