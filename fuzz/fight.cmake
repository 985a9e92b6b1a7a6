# The fight events of the fight engine on a set-up fight.
qe_fuzz(fight_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_messages.cpp LIBS game)
# The command-button layout files (own, "FightDat\Button.dat", "FightDat\BtDefine.dat").
qe_fuzz(fight_layouts SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_layouts.cpp LIBS game)
