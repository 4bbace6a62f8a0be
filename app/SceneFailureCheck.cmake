# A play scene that fails to load ends the run with an error and a non-zero exit instead of an
# endless loading screen; a build list naming a file outside the scenes folder is refused.
string(RANDOM LENGTH 8 tag)
set(home "${CMAKE_CURRENT_BINARY_DIR}/scene-failure-${tag}")
file(MAKE_DIRECTORY "${home}")
set(ENV{RY_CONFIG_DIR} "${home}/config")
set(ENV{RY_PERSISTENT_DIR} "${home}/data")

function(expect_failure what data message)
  execute_process(COMMAND "${EXE}" --headless --seconds 20 --data "${data}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${what}: the run exited 0\n${out}\n${err}")
  endif()
  string(FIND "${err}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no line '${message}'\n${err}")
  endif()
endfunction()

file(COPY "${DATA}/" DESTINATION "${home}/truncated")
file(READ "${DATA}/scenes/Ingame.json" scene)
string(LENGTH "${scene}" n)
math(EXPR half "${n} / 2")
string(SUBSTRING "${scene}" 0 ${half} scene)
file(WRITE "${home}/truncated/scenes/Ingame.json" "${scene}")
expect_failure("a truncated play scene" "${home}/truncated" "the scene 'Ingame' could not be loaded")

file(COPY "${DATA}/" DESTINATION "${home}/outside")
file(WRITE "${home}/outside/scenes/build.json" "[\"Loading\", \"Init\", \"../../../../etc/passwd\"]")
expect_failure("a scene outside the data" "${home}/outside" "which is not a scene of the scenes folder")

file(REMOVE_RECURSE "${home}")
