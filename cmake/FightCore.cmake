# Build helpers shared by every module, tool, benchmark and fuzz target.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
if(BUILD_TESTING)
  include(GoogleTest)
  find_package(GTest REQUIRED)
endif()
if(BUILD_TESTING AND FIGHTCORE_BENCH AND NOT FIGHTCORE_SANITIZE)
  find_package(benchmark REQUIRED)
endif()
if(FIGHTCORE_TOOLS)
  find_package(CLI11 CONFIG REQUIRED)
endif()

if(PROJECT_IS_TOP_LEVEL)
  add_compile_options(-Wall -Wextra)
endif()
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

# fightcore_install(TARGET): installs a library target into the exported package (as
# fightcore::TARGET, an alias of that name serving in the build tree too) with the headers of the
# folder it is declared in (tests/ left out).
function(fightcore_install name)
  add_library(fightcore::${name} ALIAS ${name})
  install(TARGETS ${name} EXPORT fightcoreTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}
          FILES_MATCHING PATTERN "*.h" PATTERN "tests" EXCLUDE)
endfunction()

# fightcore_library(NAME SOURCES... [DEPS libs...] [NO_INSTALL])
# A module's static library; headers are included as "module/Header.h" from the repository root
# (from the include folder once installed). It is installed and exported unless NO_INSTALL (test
# support).
function(fightcore_library name)
  cmake_parse_arguments(ARG "NO_INSTALL" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(NOT ARG_NO_INSTALL)
    fightcore_install(${name})
  endif()
endfunction()

# fightcore_test(NAME PREFIX SOURCES... [DEPS libs...] [LABELS labels...])
# A GoogleTest program; every test case is registered with CTest as PREFIX.Suite.Case,
# so './fightcore test PREFIX' runs all of an area's tests. LABELS "tsan" marks tests for
# the ThreadSanitizer run of .ci/run. Built only with BUILD_TESTING.
function(fightcore_test name)
  cmake_parse_arguments(ARG "" "PREFIX" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  if(FIGHTCORE_SANITIZE MATCHES "thread" AND NOT "tsan" IN_LIST ARG_LABELS)
    return()  # the ThreadSanitizer build holds only the tests marked for it
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE FIGHTCORE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             FIGHTCORE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} TEST_PREFIX "${ARG_PREFIX}." DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} TEST_LIST ${name}_TESTS)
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

# fightcore_tool(NAME SOURCES... [DEPS libs...]): the program bin/fc-NAME, run as './fightcore NAME'
# and installed. Every tool links CLI11 for tools/common/CommandLine.h. Built only with FIGHTCORE_TOOLS.
function(fightcore_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT FIGHTCORE_TOOLS)
    return()
  endif()
  add_executable(fc-${name} ${ARG_SOURCES})
  target_link_libraries(fc-${name} PRIVATE ${ARG_DEPS} CLI11::CLI11)
  install(TARGETS fc-${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# fightcore_bench(NAME SOURCES... [DEPS libs...]): the program bin/bench-NAME, run by
# './fightcore bench AREA' when NAME is AREA or starts with "AREA-". Built with the tests, never
# with sanitizers.
function(fightcore_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT BUILD_TESTING OR NOT FIGHTCORE_BENCH OR FIGHTCORE_SANITIZE)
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
  target_compile_definitions(fuzz-${name} PRIVATE FIGHTCORE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# Aggregate targets (all tests, and the tests marked for the ThreadSanitizer run) and the
# exported package: find_package(fightcore) gives fightcore::battle, fightcore::engine, ...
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

  set(package ${CMAKE_INSTALL_LIBDIR}/cmake/fightcore)
  install(EXPORT fightcoreTargets NAMESPACE fightcore:: DESTINATION ${package})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/fightcoreConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/fightcoreConfig.cmake INSTALL_DESTINATION ${package})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/fightcoreConfigVersion.cmake COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/fightcoreConfig.cmake ${PROJECT_BINARY_DIR}/fightcoreConfigVersion.cmake
          DESTINATION ${package})
endfunction()
