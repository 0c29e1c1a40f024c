# A cross build compiles GoogleTest with its own toolchain from Debian's sources
# (-DQUILLORN_GTEST_SOURCE=/usr/src/googletest/googletest); a native build finds the installed one.
set(QUILLORN_GTEST_SOURCE "" CACHE PATH "GoogleTest sources to build instead of finding GTest")
if(QUILLORN_GTEST_SOURCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QUILLORN_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)  # older sources name only gtest and gtest_main
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  # GoogleTest knows no death tests for emscripten, so the suites' death tests would not compile.
  # They are built all the same, on the C library's process calls (which fail under node), and
  # the same-figures check leaves them out of the run there (scripts/check.d/15-cross.sh).
  if(EMSCRIPTEN)
    target_compile_definitions(gtest PUBLIC GTEST_HAS_DEATH_TEST=1)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# quillorn_add_test(name SOURCES a.cpp b.cpp LIBS lib... [LABELS l...] [GTEST_MAIN])
# One executable, strict warnings, one CTest entry.
function(quillorn_add_test name)
  cmake_parse_arguments(ARG "GTEST_MAIN" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quillorn_strict(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# quillorn_add_comma_locale_run(test): the same test program once more under a locale whose
# decimal separator is a comma. The program must link quillorn_test_locale.
set(QUILLORN_COMMA_LOCALE "de_DE.UTF-8" CACHE STRING "A locale with a decimal comma")
function(quillorn_add_comma_locale_run name)
  # libstdc++ on mingw-w64 knows only the "C" locale, and emscripten's C library has no locale
  # with a decimal comma, so Windows and WebAssembly builds have no such run.
  if(WIN32 OR EMSCRIPTEN)
    return()
  endif()
  add_test(NAME ${name}_comma_locale COMMAND ${name})
  set_tests_properties(${name}_comma_locale PROPERTIES
                       ENVIRONMENT "QUILLORN_TEST_LOCALE=${QUILLORN_COMMA_LOCALE}")
endfunction()
