list(APPEND ZORP_CORE_SOURCES
  designer/CanvasModel.h designer/CanvasModel.cpp
  designer/FrameSelection.h designer/FrameSelection.cpp
  designer/SpriteMatrix.h designer/SpriteMatrix.cpp
  designer/CoverRegion.h designer/CoverRegion.cpp
  designer/BatchColors.h designer/BatchColors.cpp
  designer/FontPlacement.h designer/FontPlacement.cpp
  designer/ObjectTreeText.h designer/ObjectTreeText.cpp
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
  designer/PanelFields.h designer/PanelFields.cpp
  designer/MultiSelection.h designer/MultiSelection.cpp
  designer/SpriteMatrixPanel.h designer/SpriteMatrixPanel.cpp
  designer/BatchColorsPanel.h designer/BatchColorsPanel.cpp
  designer/C64ColorsTablePanel.h designer/C64ColorsTablePanel.cpp
  designer/FontConverterPanel.h designer/FontConverterPanel.cpp
  designer/ObjectTree.h designer/ObjectTree.cpp
)
