# Starts PROGRAM headless; once it has reported its main window it closes that
# window and ends. The bound is generous: sanitizer builds on a loaded machine
# start slowly, and a program whose window never comes is stopped by it.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{KWITOWNIK_REPORT_START} 1)
string(RANDOM LENGTH 8 tag)
set(home "${CMAKE_CURRENT_BINARY_DIR}/smoke-home-${tag}")
file(MAKE_DIRECTORY "${home}")
set(ENV{HOME} "${home}")
set(ENV{XDG_CONFIG_HOME} "${home}/.config")
execute_process(
  COMMAND timeout -s TERM 45 "${PROGRAM}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${home}")
message(STATUS "output: ${out}")
if(NOT out MATCHES "main window: Kwitownik_[A-Z]+    ver\\. [0-9.]+ 1062x361 visible=1")
  message(FATAL_ERROR "the main window did not come up (rc=${rc})\n${out}\n${err}")
endif()
# It carries the program's picture, at every size drawn for it.
if(NOT out MATCHES "visible=1 icon=16,22,24,32,48,64,128,256\n")
  message(FATAL_ERROR "the main window does not carry the program's picture\n${out}")
endif()
# Closing the main window ends the program with 0; 124 is the bound running out.
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program did not end cleanly after closing its main window (rc=${rc})\n${err}")
endif()
