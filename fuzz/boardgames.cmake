# The board games' kind-184 sub-codes (lobby 32..43, Go 100..109, Gobang 110..119, player gone 198), with and
# without a lobby and game objects, on any bytes.
qe_fuzz(boardgames_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/boardgames_messages.cpp LIBS game)
