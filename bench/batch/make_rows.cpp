// Writes N typical rows for quillorn-batch to standard output: a match name, a kick-off time and
// six odds with two decimals from 1.01 to 30.00, the same rows for the same N and seed.
//
//   quillorn_batch_make_rows 2 -> "Match 1,2026-12-12 15:00,2.37,..." and one more row
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
  const long long rows = argc > 1 ? std::atoll(argv[1]) : 1000000;
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> hundredths(101, 3000);
  std::uniform_int_distribution<int> hour(12, 21);
  for (long long i = 1; i <= rows; ++i) {
    std::printf("Match %lld,2026-12-12 %02d:%s", i, hour(random), i % 2 == 0 ? "00" : "30");
    for (int k = 0; k < 6; ++k) {
      const int h = hundredths(random);
      std::printf(",%d.%02d", h / 100, h % 100);
    }
    std::putchar('\n');
  }
  return 0;
}
