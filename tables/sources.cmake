list(APPEND ZORP_GUI_SOURCES
  tables/TableGeneratorPage.h tables/TableGeneratorPage.cpp
  tables/TablePanel.h tables/TablePanel.cpp
  tables/TableWorkshopPage.h tables/TableWorkshopPage.cpp
)
