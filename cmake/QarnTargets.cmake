# One small call per target: qarn_library, qarn_test.

set(QARN_WARNINGS -Wall -Wextra -Werror)
# GCC 12 reports impossible overlaps inside std::string at -O3 (its bug
# 105329): a false alarm that would fail every optimised build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND QARN_WARNINGS -Wno-restrict)
endif()

# qarn_library(<area> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# Builds the static library qarn_<area>; headers are included as "<area>/File.h".
function(qarn_library area)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  set(target qarn_${area})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${QARN_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# qarn_test(<name> SOURCES ... DEPS ... [GUI] [SERIAL])
# A GoogleTest binary registered with CTest. GUI tests get a main() that holds
# one offscreen QApplication and fails on Qt warnings; SERIAL tests run alone
# (the end-to-end ones start the runtime, which allows one instance per machine).
# Test binaries never carry the runtime's name: the runtime refuses to start
# beside any process that does.
function(qarn_test name)
  cmake_parse_arguments(ARG "GUI;SERIAL" "" "SOURCES;DEPS" ${ARGN})
  string(TOLOWER "${name}" lowered)
  if(lowered MATCHES "qarn")
    message(FATAL_ERROR "test binary ${name} must not contain the runtime's name")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QARN_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest)
  if(ARG_GUI)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/GuiTestMain.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  # Our parameterised cases are named (CaseName), not numbered; CMake's "pretty
  # value" rewrite expects a number and would leave gtest's
  # "  # GetParam() = ..." comment in every such test's name, which doubled the
  # names and made ctest pad every output line to their length.
  gtest_discover_tests(${name} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
