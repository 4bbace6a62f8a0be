# Every target of the project gets the same warning set; CI adds -Werror.
add_library(ry_warnings INTERFACE)
target_compile_options(ry_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(RY_WERROR)
  target_compile_options(ry_warnings INTERFACE -Werror)
endif()
