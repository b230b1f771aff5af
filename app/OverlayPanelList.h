// The window's panels shown over its pages, each with the button that cancels it, in one group (Escape, one at
// a time).
#pragma once

namespace zorp {

class OverlayPanels;
class TForm1;

OverlayPanels* watchOverlayPanels(TForm1& form);

}  // namespace zorp
