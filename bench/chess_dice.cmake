# The Chinese chess table's frame against a plain copy of the scene picture, and the chess and dice messages.
qe_bench(chess_dice_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chess_dice_frame.cpp LIBS feature_tablegames testsupport)
