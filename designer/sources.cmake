list(APPEND ZORP_CORE_SOURCES
  designer/CanvasModel.h designer/CanvasModel.cpp
)
list(APPEND ZORP_GUI_SOURCES
  designer/DesignerPage.h designer/DesignerPage.cpp
  designer/DesignerCanvas.h designer/DesignerCanvas.cpp
  designer/SpritePanel.h designer/SpritePanel.cpp
  designer/ToolPanel.h designer/ToolPanel.cpp
  designer/ColourRows.h designer/ColourRows.cpp
  designer/ObjectPanel.h designer/ObjectPanel.cpp
  designer/GlobalsStrip.h designer/GlobalsStrip.cpp
  designer/EditorOptions.h designer/EditorOptions.cpp
  designer/LayersPanel.h designer/LayersPanel.cpp
  designer/StoreOptionsPanel.h designer/StoreOptionsPanel.cpp
)
