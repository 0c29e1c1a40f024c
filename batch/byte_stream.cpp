/*
 * Serves a string's bytes in bounded pieces, as successive file reads would.
 */
#include "batch/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace quillorn::batch {
std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
  // Takes the smallest of capacity, piece and what remains, so it gives 0 once the bytes are used
  // up.
  const std::size_t n = std::min({capacity, piece_, bytes_.size()});
  std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

}  // namespace quillorn::batch
