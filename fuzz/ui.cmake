qe_fuzz(ui_text_input SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_text_input.cpp LIBS ui)
