# Build for WebAssembly with Debian's emscripten (package emscripten); programs run under node
# through node-run.sh. Any emscripten works the same: point EMSCRIPTEN at its folder.
if(DEFINED ENV{EMSCRIPTEN})
  set(QUILLORN_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
else()
  set(QUILLORN_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
# wasm32, not the x86 emscripten advertises by default (which would ask for SSE2 flags).
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/node-run.sh)
include(${QUILLORN_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
# emscripten's optimizer runs under node and needs Debian's JavaScript modules (acorn), which a
# node other than Debian's own does not look for: every link is started with them on NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env --modify NODE_PATH=path_list_append:/usr/share/nodejs)
# Under node a program uses as much memory as it needs (the memory grows on demand), reads and
# writes the machine's own files (a fuzz corpus) and sees the environment node was started with.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 --pre-js ${CMAKE_CURRENT_LIST_DIR}/node-environment.js")
