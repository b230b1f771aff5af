list(APPEND ZORP_GUI_SOURCES
  app/SessionWiring.cpp
  app/ProjectMenu.cpp
  app/ZorpApplication.h app/ZorpApplication.cpp
  app/uAbout.h app/uAbout.cpp
  app/uMain.h app/uMain.cpp
  app/OverlayPanelList.h app/OverlayPanelList.cpp
)
