# The sea: the messages of kind 186 on any bodies (table-driven over every sub-code, with and without a boat
# manager), and both ship tables.
qe_fuzz(sea_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sea_messages.cpp LIBS game)
# The sea-zone siege's messages (188/82..90, the 194/1 list) and the projectile events (184/160, 161), with
# the throw-length file.
qe_fuzz(sea_zone SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sea_zone.cpp LIBS game)
# The sea headquarters' arranging: the kept layout, the build window's device rows and player steps.
qe_fuzz(sea_zone_editor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sea_zone_editor.cpp LIBS game)
