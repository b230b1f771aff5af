# The plot component and its evaluator.
list(APPEND ZORP_CORE_SOURCES
  plot/Evaluator.h plot/Evaluator.cpp
  plot/PlotModel.h plot/PlotModel.cpp
)
list(APPEND ZORP_GUI_SOURCES
  plot/Wykres.h plot/Wykres.cpp
)
