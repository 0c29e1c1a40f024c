// The fatal-report test's own operator new and delete: every block carries a mark, and a block
// is never given back, so deleting the same object twice is seen for certain and ends the process
// with the exit code 3 and the line "deleted twice". Windows's heap ends a process at a double
// free on its own, wine's heap forgives it: without this a double delete would pass unseen.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr unsigned long long kLive = 0x4556494C4B434F4CULL;  // "LOCKLIVE"
constexpr unsigned long long kDeleted = 0x444554454C454444ULL;
constexpr std::size_t kHeader = 16;  // keeps the block's 16-byte alignment

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<unsigned long long*>(block) = kLive;
  return block + kHeader;
}

void Release(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* mark =
      reinterpret_cast<unsigned long long*>(static_cast<unsigned char*>(pointer) - kHeader);
  if (*mark != kLive) {
    std::printf("deleted twice\n");
    std::fflush(stdout);
    ExitProcess(3);
  }
  *mark = kDeleted;  // kept, never reused: a second delete finds this mark
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
