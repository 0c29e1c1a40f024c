# Figures must come out the same on every compiler and processor: no contraction into fused
# multiply-add, no fast-math, SSE2 arithmetic on x86 (never the x87 unit).
add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" AND NOT EMSCRIPTEN)  # emscripten may say x86
  add_compile_options(-msse2 -mfpmath=sse)
endif()

# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer; every finding stops the
# program. float-cast-overflow is named because g++ leaves it out of "undefined": a double beyond
# the range of the integer it is converted to is exactly the fault that odd inputs provoke.
# Division by zero stays allowed: 100 / 0 is infinity by design.
if(QUILLORN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# libFuzzer: coverage instrumentation and the sanitizers for everything the harnesses link; the
# harnesses add -fsanitize=fuzzer themselves (fuzz/CMakeLists.txt).
if(QUILLORN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUILLORN_FUZZ needs clang with libFuzzer: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# Strict warnings for the project's own targets.
function(quillorn_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
                                           -Wshadow -Wnon-virtual-dtor -Wold-style-cast)
  if(QUILLORN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The core's 128-bit products and divisions (convert/wide.h) take the compiler's fast path where
# it has one (unsigned __int128, divq, MSVC's intrinsics). OFF leaves only the portable path and
# every extension out, so the core builds as ISO C++20; QUILLORN_PEDANTIC then proves it with
# -pedantic-errors.
option(QUILLORN_WIDE_FAST_PATH "Let the core use compiler intrinsics for 128-bit arithmetic" ON)
option(QUILLORN_PEDANTIC "Build the core with -pedantic-errors (needs QUILLORN_WIDE_FAST_PATH=OFF)" OFF)
if(QUILLORN_PEDANTIC AND QUILLORN_WIDE_FAST_PATH)
  message(FATAL_ERROR "QUILLORN_PEDANTIC needs -DQUILLORN_WIDE_FAST_PATH=OFF")
endif()

# The core library's own settings; called once, where the core is made.
function(quillorn_core_flags target)
  if(NOT QUILLORN_WIDE_FAST_PATH)
    target_compile_definitions(${target} PUBLIC QUILLORN_WIDE_PORTABLE_ONLY=1)
  endif()
  if(QUILLORN_PEDANTIC)
    target_compile_options(${target} PRIVATE -pedantic-errors)
  endif()
endfunction()
