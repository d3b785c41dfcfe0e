# pb_add_gtest(NAME SOURCES file... [LIBS lib...]): one GoogleTest executable, its cases
# registered with ctest one by one. PB_UNDER_EMULATOR is 1 in a cross build whose tests run
# under the toolchain's emulator (which cannot start a program of the target's by itself).
find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(PB_UNDER_EMULATOR 1)
else()
  set(PB_UNDER_EMULATOR 0)
endif()

function(pb_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE PB_ASSET_DIR="${PB_ASSET_DIR}"
                                             PB_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             PB_UNDER_EMULATOR=${PB_UNDER_EMULATOR})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# pb_starts_headless_runner(TARGET): the test TARGET starts the built headless runner as a
# process of its own (PB_HEADLESS_BIN), through the cross build's emulator when there is one
# (PB_RUNNER_EMULATOR, looked up on PATH; empty for a native build).
function(pb_starts_headless_runner target)
  set(emulator "")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
  endif()
  target_compile_definitions(${target} PRIVATE PB_HEADLESS_BIN="$<TARGET_FILE:pebblebrook-headless>"
                                               PB_RUNNER_EMULATOR="${emulator}")
  add_dependencies(${target} pebblebrook-headless)
endfunction()
