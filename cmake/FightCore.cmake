# Build helpers shared by every module, tool, benchmark and fuzz target.
include(GoogleTest)
find_package(GTest REQUIRED)
if(FIGHTCORE_BENCH AND NOT FIGHTCORE_SANITIZE)
  find_package(benchmark REQUIRED)
endif()

add_compile_options(-Wall -Wextra)
if(FIGHTCORE_WERROR)
  add_compile_options(-Werror)
endif()
if(FIGHTCORE_SANITIZE)
  add_compile_options(-fsanitize=${FIGHTCORE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  # RapidJSON 1.1's internal stack offsets a null pointer on its first push; that check stays off.
  if(FIGHTCORE_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize=pointer-overflow)
  endif()
  add_link_options(-fsanitize=${FIGHTCORE_SANITIZE})
endif()
if(FIGHTCORE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FIGHTCORE_FUZZ needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# fightcore_library(NAME SOURCES... [DEPS libs...])
# A module's static library; headers are included as "module/Header.h" from the repository root.
function(fightcore_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# fightcore_test(NAME PREFIX SOURCES... [DEPS libs...] [LABELS labels...])
# A GoogleTest program; every test case is registered with CTest as PREFIX.Suite.Case,
# so './fightcore test PREFIX' runs all of an area's tests. LABELS "tsan" marks tests for
# the ThreadSanitizer run of .ci/run.
function(fightcore_test name)
  cmake_parse_arguments(ARG "" "PREFIX" "SOURCES;DEPS;LABELS" ${ARGN})
  if(FIGHTCORE_SANITIZE MATCHES "thread" AND NOT "tsan" IN_LIST ARG_LABELS)
    return()  # the ThreadSanitizer build holds only the tests marked for it
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE FIGHTCORE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             FIGHTCORE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} TEST_PREFIX "${ARG_PREFIX}." DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} TEST_LIST ${name}_TESTS)
  # Labels are set after discovery: passed through gtest_discover_tests, a list of them would be
  # split into separate properties and only the first would stay a label.
  set(labels ${ARG_PREFIX} ${ARG_LABELS})
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake
       "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  set_property(GLOBAL APPEND PROPERTY FIGHTCORE_TESTS ${name})
  if("tsan" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY FIGHTCORE_TSAN_TESTS ${name})
  endif()
endfunction()

# fightcore_tool(NAME SOURCES... [DEPS libs...]): the program bin/fc-NAME, run as './fightcore NAME'.
function(fightcore_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fc-${name} ${ARG_SOURCES})
  target_link_libraries(fc-${name} PRIVATE ${ARG_DEPS})
endfunction()

# fightcore_bench(NAME SOURCES... [DEPS libs...]): the program bin/bench-NAME, run by
# './fightcore bench AREA' when NAME is AREA or starts with "AREA-". Not built with sanitizers.
function(fightcore_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT FIGHTCORE_BENCH OR FIGHTCORE_SANITIZE)
    return()
  endif()
  add_executable(bench-${name} ${ARG_SOURCES})
  target_link_libraries(bench-${name} PRIVATE ${ARG_DEPS} benchfigures)
endfunction()

# fightcore_fuzz(NAME SOURCES... [DEPS libs...]): the libFuzzer program bin/fuzz-NAME.
# Seeds, when any, live in fuzz/corpus/NAME/. Built only with FIGHTCORE_FUZZ.
function(fightcore_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT FIGHTCORE_FUZZ)
    return()
  endif()
  add_executable(fuzz-${name} ${ARG_SOURCES})
  target_link_libraries(fuzz-${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(fuzz-${name} PRIVATE FIGHTCORE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# Aggregate targets: all tests, and the tests marked for the ThreadSanitizer run.
function(fightcore_finish)
  get_property(tests GLOBAL PROPERTY FIGHTCORE_TESTS)
  get_property(tsan GLOBAL PROPERTY FIGHTCORE_TSAN_TESTS)
  add_custom_target(all-tests)
  add_custom_target(tsan-tests)
  if(tests)
    add_dependencies(all-tests ${tests})
  endif()
  if(tsan)
    add_dependencies(tsan-tests ${tsan})
  endif()
endfunction()
