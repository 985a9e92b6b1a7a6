# The mahjong table's frame in play and at the result against a plain copy of the scene picture, and the
# win check with fans over random 14-tile hands.
qe_bench(mahjong_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mahjong_frame.cpp LIBS feature_tablegames testsupport)
