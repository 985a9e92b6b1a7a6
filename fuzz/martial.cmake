# Fuzz targets of the martial arts: the three skill tables, and the server-driven combatant and gear updates.
qe_fuzz(martial_tables SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/martial_tables.cpp LIBS game)
qe_fuzz(martial_updates SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/martial_updates.cpp LIBS game testsupport)
# Skill effect definitions, self-created art effects and the motion paths.
qe_fuzz(skill_effects SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/skill_effects.cpp LIBS game)
