# The golden of a scripted session through the real game: the interface is pressed by name
# (each button's rectangle read from the scene summary of a run that stops just after the press
# before it), then the play field's part of the script is played and the summary, less its
# button list (which follows the layout), is hashed and compared with session_dump.golden.
# RY_REFRESH_GOLDENS=1 writes the new hash instead (see README.md here).
# -DEXE=the game -DDATA=data folder -DDIR=this folder
set(golden "${DIR}/session_dump.golden")
string(RANDOM LENGTH 8 tag)
set(home "${CMAKE_CURRENT_BINARY_DIR}/session-golden-${tag}")
file(MAKE_DIRECTORY "${home}")
set(ENV{RY_CONFIG_DIR} "${home}/config")
set(ENV{RY_PERSISTENT_DIR} "${home}/data")
# The stand-in's ads answer at once and never cover the screen: they come on the wall clock.
set(ENV{RY_MOBILE_ADS} "full-screen=off,latency-ms=0")
set(ENV{SDL_AUDIODRIVER} "dummy")

function(fail what)
  file(REMOVE_RECURSE "${home}")
  message(FATAL_ERROR "${what}")
endfunction()

# run(SECONDS SCRIPT OUT_VAR): the summary of a headless run playing SCRIPT.
function(run seconds script out)
  execute_process(COMMAND "${EXE}" --headless --seconds ${seconds} --fresh-prefs --seed 7 --data "${DATA}"
                          --play "${script}" --dump-state "${home}/dump.json"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e TIMEOUT 100)
  if(NOT rc EQUAL 0)
    fail("exit code ${rc}\n${o}\n${e}")
  endif()
  file(READ "${home}/dump.json" dump)
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

# The presses, in time order: a button's path and when it is pressed.
# A first start asks for the language before anything else: English, then OK.
set(presses "4.0=Canvas/Popups/Language/Panel/Rows/English" "5.0=Canvas/Popups/Language/Panel/Select"
            "6.0=Canvas/MainUICanvas/PlayButton" "7.0=Canvas/GameUICanvas/Menu/TabCharacter"
            "8.0=Canvas/GameUICanvas/TabPanel/Items/Zombie")
set(script "")
foreach(press ${presses})
  string(REPLACE "=" ";" press "${press}")
  list(GET press 0 at)
  list(GET press 1 path)
  file(WRITE "${home}/script.txt" "${script}")
  run(${at} "${home}/script.txt" dump)
  string(JSON count LENGTH "${dump}" buttons)
  set(found "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON p GET "${dump}" buttons ${i} path)
      if(p STREQUAL path)
        set(found ${i})
      endif()
    endforeach()
  endif()
  if(found STREQUAL "")
    fail("no button '${path}' at ${at} s: the interface changed; pick the golden's buttons anew")
  endif()
  foreach(k 0 1 2 3)
    string(JSON v GET "${dump}" buttons ${found} rect ${k})
    string(REGEX REPLACE "\\..*" "" v "${v}")
    list(APPEND r${k} ${v})
  endforeach()
  list(GET r0 -1 x)
  list(GET r1 -1 y)
  list(GET r2 -1 w)
  list(GET r3 -1 h)
  math(EXPR cx "${x} + ${w} / 2")
  math(EXPR cy "${y} + ${h} / 2")
  string(APPEND script "${at} down 0 ${cx} ${cy}\n${at}5 up 0\n")  # up 0.05 s later (times read "N.N")
endforeach()
file(READ "${DIR}/session.txt" field)
file(WRITE "${home}/script.txt" "${script}${field}")
run(15 "${home}/script.txt" dump)

# A golden of an empty field would prove little: the figure the game starts with and the two
# zombies placed must all be there.
string(JSON figures GET "${dump}" figures)
if(NOT figures EQUAL 3)
  fail("the session ends with ${figures} figures, not 3: its presses no longer reach the game\n${dump}")
endif()
string(JSON dump REMOVE "${dump}" buttons)
string(SHA256 hash "${dump}")
if("$ENV{RY_REFRESH_GOLDENS}")
  file(COPY "${home}/dump.json" DESTINATION "${CMAKE_CURRENT_BINARY_DIR}")
  file(REMOVE_RECURSE "${home}")
  file(WRITE "${golden}" "${hash}\n")
  message(STATUS "refreshed ${golden}: ${hash}")
  return()
endif()
file(STRINGS "${golden}" expected LIMIT_COUNT 1)
if(NOT hash STREQUAL expected)
  file(COPY "${home}/dump.json" DESTINATION "${CMAKE_CURRENT_BINARY_DIR}")
  file(REMOVE_RECURSE "${home}")
  fail("the session's summary changed: ${hash}, golden ${expected}; the summary is "
       "${CMAKE_CURRENT_BINARY_DIR}/dump.json. If the change is meant, refresh (tests/golden/README.md).")
endif()
file(REMOVE_RECURSE "${home}")
message(STATUS "session golden ${hash}")
