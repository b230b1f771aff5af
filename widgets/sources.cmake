list(APPEND ZORP_GUI_SOURCES
  widgets/PageHost.h
  widgets/PageRefresh.h widgets/PageRefresh.cpp
)
