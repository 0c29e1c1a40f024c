// The value path's steps, each run a given number of times, for counting instructions under
// callgrind: an instruction count does not move with the machine's load or clock, so two builds
// of the core compare exactly where their nanoseconds only compare within the noise.
//   quillorn_bench_instructions STEP [TEXT] COUNT
//     STEP: to_number (TEXT is the text), number_to_text, divide, sum, hedge_texts
// bench/report.d/15-core-portable.sh runs it with COUNT and 2 * COUNT; the difference of the two
// totals over COUNT is the instructions of one call, start-up and exit cancelled out.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "convert/number_to_text.h"
#include "convert/to_number.h"
#include "hedge/hedge.h"

namespace {

// Keeps the compiler from folding a call away or hoisting it out of the loop.
template <class T>
void Keep(T& value) {
  __asm__ volatile("" : "+m"(value));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: quillorn_bench_instructions STEP [TEXT] COUNT\n", stderr);
    return 2;
  }
  const char* step = argv[1];
  const long count = std::strtol(argv[argc - 1], nullptr, 10);
  double sink = 0.0;
  if (std::strcmp(step, "to_number") == 0 && argc == 4) {
    const char* text = argv[2];
    for (long i = 0; i < count; ++i) {
      Keep(text);
      sink += quillorn::ToNumber(text);
    }
  } else if (std::strcmp(step, "number_to_text") == 0) {
    // The figures of the number-to-text benchmark, in turn.
    const double figures[] = {93.1, 0.13, 51.28, 2077.9, 1.0 / 3.0, 3.333333333333e+301};
    for (long i = 0; i < count; ++i) {
      double x = figures[i % 6];
      Keep(x);
      const quillorn::Text text = quillorn::NumberToText(x);
      sink += static_cast<double>(text.get()[0]);
    }
  } else if (std::strcmp(step, "divide") == 0) {
    for (long i = 0; i < count; ++i) {
      double x = 2.1;
      Keep(x);
      sink += quillorn::DivideHundredBy(x);
    }
  } else if (std::strcmp(step, "sum") == 0) {
    for (long i = 0; i < count; ++i) {
      double q1 = 47.61904761904762, q2 = 31.25, q3 = 28.571428571428573;
      Keep(q1);
      Keep(q2);
      Keep(q3);
      sink += quillorn::SumQuotients(q1, q2, q3);
    }
  } else if (std::strcmp(step, "hedge_texts") == 0) {
    const std::array<const char*, 6> odds = {"2.10", "3.20", "3.50", "1.95", "3.40", "3.60"};
    for (long i = 0; i < count; ++i) {
      const auto texts = quillorn::ComputeHedgeTexts(odds);
      sink += static_cast<double>(texts[0].get()[0]);
    }
  } else {
    std::fprintf(stderr, "unknown step %s\n", step);
    return 2;
  }
  Keep(sink);
  return 0;
}
