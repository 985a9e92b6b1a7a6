# The card table's frame while dealing and in play, against a plain copy of the scene picture.
qe_bench(cards_dealing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cards_dealing.cpp LIBS feature_tablegames testsupport)
