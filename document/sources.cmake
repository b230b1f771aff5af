list(APPEND ZORP_CORE_SOURCES
  document/Document.h document/Document.cpp
)
