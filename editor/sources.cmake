list(APPEND ZORP_GUI_SOURCES
  editor/EditorPage.h editor/EditorPage.cpp
)
