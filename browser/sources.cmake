list(APPEND ZORP_GUI_SOURCES
  browser/BrowserPage.h browser/BrowserPage.cpp
)
