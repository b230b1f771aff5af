list(APPEND ZORP_CORE_SOURCES
  tables/Generation.h tables/Generation.cpp
  tables/Animation.h tables/Animation.cpp
  tables/Workshop.h tables/Workshop.cpp
)
list(APPEND ZORP_GUI_SOURCES
  tables/TableGeneratorPage.h tables/TableGeneratorPage.cpp
  tables/AnimationPanel.h tables/AnimationPanel.cpp
  tables/TablePanel.h tables/TablePanel.cpp
  tables/TableWorkshopPage.h tables/TableWorkshopPage.cpp
)
