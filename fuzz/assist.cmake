# The assist panel and the game master's answers: the settings file, the move-map file, the bodies of kinds
# 140, 141, 154/4 and 172/1, and key sequences recorded in the fight hot-key boxes, on any bytes.
qe_fuzz(assist_inputs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/assist_inputs.cpp LIBS game)
