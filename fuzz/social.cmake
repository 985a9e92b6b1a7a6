# Fuzz targets of the social feature: the player's list files and mail archive, and the feature's server
# messages (mail, teams, the refused-mail list) by a kind the first byte picks.
qe_fuzz(social_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/social_files.cpp LIBS game)
qe_fuzz(social_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/social_messages.cpp LIBS game)
