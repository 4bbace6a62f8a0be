# ry_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR/src (or DIR itself),
# with DIR/include as its public include folder when it exists. Globbing keeps new files from
# needing a CMake edit; CONFIGURE_DEPENDS re-globs on every build.
function(ry_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ry_warnings)
  foreach(inc ${ARG_INCLUDES})
    target_include_directories(${name} PUBLIC ${inc})
  endforeach()
endfunction()

# ry_test(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp under DIR.
function(ry_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp)
  target_compile_definitions(${name} PRIVATE RY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ry_test_common GTest::gtest GTest::gmock ry_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
