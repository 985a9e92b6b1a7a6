# The sea headquarters' zone editor with 1,000 facilities: the placement preview and the demolish scan.
qe_bench(sea_zone SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sea_zone.cpp LIBS feature_sea)
# The boat manager's tick and draw pass with 2,400 boats, 1,000 shots and 200 effects.
qe_bench(sea_boats SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sea_boats.cpp LIBS feature_sea)
# The projectiles (1,000 shots, 1,000 effects) stepped and drawn, with the allocations per frame.
qe_bench(sea_ammo SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sea_ammo.cpp ${CMAKE_CURRENT_SOURCE_DIR}/alloc_count.cpp LIBS feature_sea)
