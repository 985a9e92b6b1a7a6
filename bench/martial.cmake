# Benchmarks of the martial arts: the skill database's lookups against a scan from the first record.
qe_bench(martial_lookup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/martial_lookup.cpp LIBS martial)
# Skill effect drawing: a fight frame of 20 effects against the tick, and the additive draw against a copy.
qe_bench(skill_effects SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/skill_effects.cpp LIBS fight testsupport)
