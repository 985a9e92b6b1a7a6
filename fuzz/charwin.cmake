# Fuzz targets of the character windows: the item-use dispatcher on random bag entries and role states, the
# shared list window with random lines, values and clicks, and the item tooltip on random items.
qe_fuzz(charwin_itemuse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_itemuse.cpp LIBS game)
qe_fuzz(charwin_listwindow SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_listwindow.cpp LIBS game)
# The item families' rules and every list-window choice handler.
qe_fuzz(charwin_families SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_families.cpp LIBS game)
qe_fuzz(charwin_choices SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_choices.cpp LIBS game)
# The item tooltip on random items, entries, prices, places and role values.
qe_fuzz(charwin_tooltip SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_tooltip.cpp LIBS game)
