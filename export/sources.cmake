list(APPEND ZORP_CORE_SOURCES
  export/FileOps.h export/FileOps.cpp
  export/SaveFile.h export/SaveFile.cpp
  export/DisplayerImage.h export/DisplayerImage.cpp
  export/FontsScreen.h export/FontsScreen.cpp
  export/SpriteFiles.h export/SpriteFiles.cpp
  export/ObjectProgram.h export/ObjectProgram.cpp
  export/AnimationProgram.h export/AnimationProgram.cpp
)
list(APPEND ZORP_GUI_SOURCES
  export/Exporter.h export/Exporter.cpp
)
