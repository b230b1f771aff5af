list(APPEND ZORP_CORE_SOURCES
  export/DisplayerImage.h export/DisplayerImage.cpp
  export/FontsScreen.h export/FontsScreen.cpp
  export/SpriteFiles.h export/SpriteFiles.cpp
  export/RasterSchedule.h export/RasterSchedule.cpp
  export/ObjectProgram.h export/ObjectProgram.cpp
  export/AnimationProgram.h export/AnimationProgram.cpp
  export/AsmSource.h export/AsmSource.cpp
  export/SpriteImport.h export/SpriteImport.cpp
  export/BasicProgram.h export/BasicProgram.cpp
  export/Pictures.h export/Pictures.cpp
  export/Formats.h export/Formats.cpp
  export/ExportInput.h export/ExportInput.cpp
  export/TableFiles.h export/TableFiles.cpp
  export/DiskImage.h export/DiskImage.cpp
)
list(APPEND ZORP_GUI_SOURCES
  export/Exporter.h export/Exporter.cpp
  export/ImportDialog.h export/ImportDialog.cpp
)
list(APPEND ZORP_PICTURE_SOURCES
  export/PngFile.h export/PngFile.cpp
)
