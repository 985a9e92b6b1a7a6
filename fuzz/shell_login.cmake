# The login road's message handlers of the stage controller.
qe_fuzz(login_handlers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/login_handlers.cpp LIBS game)
