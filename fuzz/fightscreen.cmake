# The fight screen: the five scripted-battle record loaders, the battle map loading on random scene ids and
# layouts, and frames drawn from random combatant records and fight fields.
qe_fuzz(fightscreen_rol SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fightscreen_rol.cpp LIBS game)
qe_fuzz(fightscreen_grid SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fightscreen_grid.cpp LIBS game)
qe_fuzz(fightscreen_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fightscreen_frame.cpp LIBS game)
qe_fuzz(fightscreen_targetid SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fightscreen_targetid.cpp LIBS game)
