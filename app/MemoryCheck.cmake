# Resident memory stays flat: after 20,000 frames of warm-up, 20 resets, 20 trips home and back
# to play, then ten minutes of game time of seeded monkey, headless; from the warm-up to the end
# it grows by less than 2 MB.
# (Release builds only: a sanitizer's own bookkeeping grows.)
string(RANDOM LENGTH 8 tag)
set(home "${CMAKE_CURRENT_BINARY_DIR}/memory-${tag}")
file(MAKE_DIRECTORY "${home}")
set(ENV{RY_CONFIG_DIR} "${home}/config")
set(ENV{RY_PERSISTENT_DIR} "${home}/data")
set(ENV{RY_LOG_QUIET} 1)
# A returning player: the first-run questions answered, so no popup lies over the home screen.
file(WRITE "${home}/config/prefs.json" "{\"Language\": 1, \"Born\": 1}\n")
# 20,000 frames of warm-up, about 12,000 for the cycles, then 36,000 (600 s at 1/60 s).
execute_process(COMMAND "${EXE}" --headless --frames 68000 --monkey 5 --monkey-cycles 20 --data "${DATA}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
file(REMOVE_RECURSE "${home}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${out}\n${err}")
endif()
if(NOT out MATCHES "monkey cycles 40 of 40, resident memory ([0-9]+) kB after warm-up, ([0-9]+) kB at the end")
  message(FATAL_ERROR "the cycles were not all played, or memory could not be read:\n${out}")
endif()
set(warm ${CMAKE_MATCH_1})
set(end ${CMAKE_MATCH_2})
if(warm EQUAL 0)
  message(FATAL_ERROR "no resident memory in /proc/self/status:\n${out}")
endif()
math(EXPR growth "${end} - ${warm}")
if(growth GREATER_EQUAL 2048)
  message(FATAL_ERROR "resident memory grew by ${growth} kB after warm-up (${warm} kB to ${end} kB)")
endif()
message(STATUS "resident memory ${warm} kB after warm-up, ${end} kB at the end: ${growth} kB more")
