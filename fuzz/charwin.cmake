# Fuzz targets of the character windows: the item-use dispatcher on random bag entries and role states, the
# shared list window with random lines, values and clicks, and the item tooltip on random items.
qe_fuzz(charwin_itemuse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_itemuse.cpp LIBS game)
qe_fuzz(charwin_listwindow SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_listwindow.cpp LIBS game)
