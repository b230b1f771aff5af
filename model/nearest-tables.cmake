# The nearest-colour tables of the built-in palettes, measured at build time by the code that fills a table lazily
# (a first reduction then only looks colours up). The generator is built from its own copy of that code.
add_executable(zorp_make_nearest_tables tools/MakeNearestTables.cpp model/NearestMeasure.cpp model/ColourDistance.cpp
               model/C64Palette.cpp model/C64Palettes.cpp)
target_include_directories(zorp_make_nearest_tables PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
set(ZORP_NEAREST_TABLES_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/BuiltInNearestTables.cpp)
add_custom_command(OUTPUT ${ZORP_NEAREST_TABLES_SOURCE}
                   COMMAND zorp_make_nearest_tables ${ZORP_NEAREST_TABLES_SOURCE}
                   DEPENDS zorp_make_nearest_tables
                   COMMENT "Measuring the nearest-colour tables of the built-in palettes" VERBATIM)
list(APPEND ZORP_CORE_SOURCES ${ZORP_NEAREST_TABLES_SOURCE})
