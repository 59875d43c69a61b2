# Starts PROGRAM headless, waits for it to report its main window, then ends it.
# The wait is generous: sanitizer builds on a loaded machine start slowly.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{KWITOWNIK_REPORT_START} 1)
string(RANDOM LENGTH 8 tag)
set(home "${CMAKE_CURRENT_BINARY_DIR}/smoke-home-${tag}")
file(MAKE_DIRECTORY "${home}")
set(ENV{HOME} "${home}")
set(ENV{XDG_CONFIG_HOME} "${home}/.config")
execute_process(
  COMMAND timeout -s TERM 15 "${PROGRAM}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${home}")
message(STATUS "output: ${out}")
if(NOT out MATCHES "main window: Kwitownik_[A-Z]+    ver\\. [0-9.]+ 1062x361 visible=1")
  message(FATAL_ERROR "the main window did not come up (rc=${rc})\n${out}\n${err}")
endif()
# timeout ends the still-running program: exit status 124.
if(NOT rc EQUAL 124)
  message(FATAL_ERROR "the program ended by itself with ${rc}\n${err}")
endif()
