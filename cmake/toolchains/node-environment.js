// Linked before emscripten's glue (--pre-js) by wasm32-emscripten.cmake: under node, a program
// sees node's environment as a native program sees its process's (GTEST_FILTER, the tests' own
// settings). Without it, emscripten gives every program the same few fixed variables.
if (typeof process == "object" && typeof process.env == "object") {
  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    if (typeof ENV == "object") Object.assign(ENV, process.env);
  });
}
