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
  # Test files repeat the same heavy headers (the test framework, the stage, JSON): compiled
  # eight to a unit they cost half as much. A helper in a file's anonymous namespace must
  # therefore have a name no other test file of the same program uses.
  if(RY_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A fixture in a file's anonymous namespace is file-local on purpose; in a unit of several
    # files the compiler would take it for a header's and warn.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
