qe_fuzz(ui_widgets_bytes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_widgets_bytes.cpp LIBS ui)
