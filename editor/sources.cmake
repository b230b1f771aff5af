list(APPEND ZORP_CORE_SOURCES
  editor/EditorState.h editor/EditorState.cpp
  editor/ZoomModel.h editor/ZoomModel.cpp
  editor/PaletteGrid.h editor/PaletteGrid.cpp
  editor/PenHint.h editor/PenHint.cpp
  editor/ObjectView.h editor/ObjectView.cpp
)
list(APPEND ZORP_GUI_SOURCES
  editor/EditorPage.h editor/EditorPage.cpp
  editor/ZoomSheet.h editor/ZoomSheet.cpp
  editor/ObjectViewSheet.h editor/ObjectViewSheet.cpp
  editor/AreaFrame.h editor/AreaFrame.cpp
)
