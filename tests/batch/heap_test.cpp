// quillorn-batch's memory: once its first records have been read, a batch takes no block from
// the heap for the records that follow, whatever their number, on one thread or two. Every
// operator new of the program is counted (this test is a program of its own for that), and so
// is every block of the text heap. (A UTF-8 field beyond ASCII goes through the code page 936
// converter, which takes blocks of its own: not the usual case, and not here.)
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "app/text_memory.h"
#include "batch/batch.h"
#include "tests/support/counting_heap.h"

namespace {

std::atomic<std::size_t> g_news{0};

// Out of line, so that the compiler does not pair this free with an operator new it has inlined
// and take the two for a mismatched pair.
[[gnu::noinline]] void Release(void* block) noexcept { std::free(block); }

}  // namespace

void* operator new(std::size_t size) {
  g_news.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace quillorn::batch {
namespace {

// Counts the bytes written and keeps none of them.
class CountingSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

// `rows` records of the usual kinds: plain ASCII, a CRLF line end, quoted fields, a name in
// `name_bytes` (the file's encoding), an empty line.
std::string Rows(int rows, const char* name_bytes) {
  const std::string kinds[] = {
      "Match 1,2026-12-12 15:00,2.10,3.20,3.50,1.95,3.40,3.60\n",
      "Match 2,2026-12-12 15:30,12.89,18.90,6.80,5.96,9.25,25.32\r\n",
      "\"Match, 3\",\"2026-12-12\",2.5,3.4,2.6276141592332265,800,32,\"64\"\n",
      std::string(name_bytes) + ",x,1e400,-0,0,2,abc,4\n",
      "\n",
  };
  std::string text;
  for (int i = 0; i < rows; ++i) text += kinds[i % 5];
  return text;
}

// Blocks taken from the heap (operator new and the text heap) while `batch` converts `input`.
std::size_t BlocksFor(Batch& batch, const std::string& input) {
  MemorySource source(input, 4096);
  quillorn::testing::g_allocations = 0;
  SetHeapForTesting(&quillorn::testing::CountingHeap);
  const std::size_t before = g_news.load();
  EXPECT_TRUE(batch.Convert("rows.csv", source));
  const std::size_t blocks = g_news.load() - before + quillorn::testing::g_allocations;
  SetHeapForTesting(nullptr);
  return blocks;
}

TEST(BatchHeap, NoBlockPerRecordOnOneThreadOrTwo) {
  struct Case {
    Encoding encoding;
    const char* name;  // 北京 in the encoding
  };
  for (const Case& c : {Case{Encoding::kUtf8, "Beijing"}, Case{Encoding::kGbk, "\xB1\xB1\xBE\xA9"}})
  for (const int threads : {1, 2}) {
    SCOPED_TRACE("threads " + std::to_string(threads) + ", " + c.name);
    const std::string few = Rows(1000, c.name);
    const std::string many = Rows(30000, c.name);
    CountingSink out;
    CountingSink messages;
    BatchOptions options;
    options.encoding = c.encoding;
    options.threads = threads;
    options.chunk = 256;
    Batch batch(options, out, messages);
    BlocksFor(batch, many);  // the first records size the storage kept from then on
    // The one block per input is the reader's buffer. With two threads, which thread's storage
    // meets a large record first depends on the scheduler, so a thread may still size its
    // storage later: a few blocks, never one per record (there are 30,000).
    const std::size_t most = threads == 1 ? 1u : 8u;
    EXPECT_LE(BlocksFor(batch, few), most);
    EXPECT_LE(BlocksFor(batch, many), most);
    EXPECT_GE(BlocksFor(batch, many), 1u);
    EXPECT_EQ(messages.size, 0u);
    EXPECT_GT(out.size, many.size());
  }
}

}  // namespace
}  // namespace quillorn::batch
