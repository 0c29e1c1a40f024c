#!/usr/bin/env bash
# Runs a program built for WebAssembly (its .js beside its .wasm) under node.
#   node-run.sh PROGRAM.js [ARGUMENT...]
# emscripten's glue loads the .wasm with fetch where node has one, which node 18 and later do
# but cannot use on a file's path; node is asked to leave its fetch out where it knows how.
set -euo pipefail
node=$(command -v node || command -v nodejs)
flags=()
if "$node" --no-experimental-fetch -e 0 >/dev/null 2>&1; then
  flags+=(--no-experimental-fetch)
fi
exec "$node" "${flags[@]}" "$@"
