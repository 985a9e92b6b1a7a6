# The board-game lobby's frame (8 tables, 32 seated figures), a full Go board's frame and a table list of 40
# entries (kind 184 sub-code 32), each as a share of the 20 ms tick and against a plain copy.
qe_bench(boardgames_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/boardgames_frame.cpp LIBS feature_tablegames)
