list(APPEND ZORP_CORE_SOURCES
  app/Session.h app/Session.cpp
  app/ProjectFile.h app/ProjectFile.cpp
  app/History.h app/History.cpp
)
list(APPEND ZORP_GUI_SOURCES
  app/PictureImage.h app/PictureImage.cpp
  app/SessionBindings.h app/SessionBindings.cpp
  app/SessionWiring.cpp
  app/ProjectMenu.cpp
  app/Canvas.h app/Canvas.cpp
  app/ImageControl.h app/ImageControl.cpp
  app/Dialogs.h app/Dialogs.cpp
  app/Widgets.h app/Widgets.cpp
  app/PalettePopup.h app/PalettePopup.cpp
  app/PictureFile.h app/PictureFile.cpp
  app/QuietDecoding.h app/QuietDecoding.cpp
  app/ZorpApplication.h app/ZorpApplication.cpp
  app/UndoController.h app/UndoController.cpp
  app/Version.h
  app/uAbout.h app/uAbout.cpp
  app/uMain.h app/uMain.cpp
)
list(APPEND ZORP_CORE_SOURCES
  app/PictureCheck.h app/PictureCheck.cpp
)
