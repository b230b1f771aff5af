list(APPEND ZORP_CORE_SOURCES
  browser/Summary.h browser/Summary.cpp
  browser/AnimationPreview.h browser/AnimationPreview.cpp
)
list(APPEND ZORP_GUI_SOURCES
  browser/BrowserPage.h browser/BrowserPage.cpp
  browser/BrowserPageTools.cpp
  browser/BrowserPageExports.cpp
  browser/BrowserC64Preview.h browser/BrowserC64Preview.cpp
  browser/SummaryPanel.h browser/SummaryPanel.cpp
  browser/FontsPanel.h browser/FontsPanel.cpp
  browser/AnimationPage.h browser/AnimationPage.cpp
)
