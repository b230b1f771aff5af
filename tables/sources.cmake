list(APPEND ZORP_GUI_SOURCES
  tables/TableGeneratorPage.h tables/TableGeneratorPage.cpp
  tables/TableWorkshopPage.h tables/TableWorkshopPage.cpp
)
