# The widget kit the pages build on: control builders, the image control and its canvas, the dialog seam, the
# colour popup, picture loading, the session bindings and the undo menu.
list(APPEND ZORP_GUI_SOURCES
  widgets/Widgets.h widgets/Widgets.cpp
  widgets/Guarded.h widgets/Guarded.cpp
  widgets/Canvas.h widgets/Canvas.cpp
  widgets/ImageControl.h widgets/ImageControl.cpp
  widgets/Dialogs.h widgets/Dialogs.cpp
  widgets/PalettePopup.h widgets/PalettePopup.cpp
  widgets/PictureDialog.cpp
  widgets/SessionBindings.h widgets/SessionBindings.cpp
  widgets/UndoController.h widgets/UndoController.cpp
  widgets/OverlayPanels.h widgets/OverlayPanels.cpp
  widgets/Tooltips.h widgets/Tooltips.cpp
  widgets/PageHost.h
  widgets/PageRefresh.h widgets/PageRefresh.cpp
  widgets/PageGrowth.h widgets/PageGrowth.cpp
  widgets/ProgramSettings.h widgets/ProgramSettings.cpp
  widgets/ZoomView.h widgets/ZoomView.cpp
  widgets/StatusLine.h widgets/StatusLine.cpp
)
list(APPEND ZORP_CORE_SOURCES
  widgets/PictureCheck.h widgets/PictureCheck.cpp
)
# Picture files and images without widgets: the window uses them, and so does a command that reads a picture.
list(APPEND ZORP_PICTURE_SOURCES
  widgets/PictureFile.h widgets/PictureFile.cpp
  widgets/QuietDecoding.h widgets/QuietDecoding.cpp
  widgets/PictureImage.h widgets/PictureImage.cpp
)
