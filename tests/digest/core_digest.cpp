// One 64-bit digest of what the value path gives for a fixed, reproducible set of inputs: texts
// read as numbers, numbers written as texts, rounding, the 64-bit-significand steps and whole
// clicks. Every build of the core, on any processor and compiler, must print the same digest.
//
//   core_digest           -> prints "<16 hex digits> <count> results"
//   core_digest DIGEST    -> the same, and exits 1 unless the digest is DIGEST
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "convert/bit_cast.h"
#include "convert/number_to_text.h"
#include "convert/round_to.h"
#include "convert/to_number.h"
#include "hedge/hedge.h"

namespace {

// FNV-1a over the bytes of every result, a double as its 8 bytes lowest first.
class Digest {
 public:
  void Add(double value) {
    const auto bits = quillorn::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    ++count_;
  }
  void Add(std::string_view text) {
    for (const char c : text) Byte(static_cast<std::uint8_t>(c));
    Byte(0);
    ++count_;
  }
  std::uint64_t value() const { return hash_; }
  long count() const { return count_; }

 private:
  void Byte(std::uint8_t b) {
    hash_ ^= b;
    hash_ *= 0x100000001B3u;
  }
  std::uint64_t hash_ = 0xCBF29CE484222325u;
  long count_ = 0;
};

// The mt19937_64 sequence is fixed by the standard, so every target draws the same inputs; the
// draws are reduced with integer arithmetic only.
class Inputs {
 public:
  std::uint64_t Next() { return engine_(); }
  std::uint64_t Below(std::uint64_t n) { return engine_() % n; }

  // A text of the kind a person might type or paste: sign, digits, point, exponent, spaces,
  // full-width forms and trailing rubbish.
  std::string Text() {
    static const char* const kPieces[] = {" ", "-", "+", ".", "e", "E", "d", "-", "1e", "x",
                                          "\xA3\xB0", "\xA3\xAE", "\xA3\xAD", "\xA1\xA1", ",", "\xB0"};
    std::string text;
    const std::uint64_t parts = 1 + Below(6);
    for (std::uint64_t p = 0; p < parts; ++p) {
      if (Below(3) == 0) {
        text += kPieces[Below(sizeof kPieces / sizeof kPieces[0])];
      } else {
        const std::uint64_t digits = 1 + Below(Below(4) == 0 ? 30 : 8);
        for (std::uint64_t d = 0; d < digits; ++d) text += static_cast<char>('0' + Below(10));
      }
    }
    return text;
  }
  // Any double from random bits, infinities and quiet NaNs included. A signalling NaN is drawn
  // quiet: the calculation never meets one, and on 32-bit x86 merely returning one from a
  // function (on the x87 stack) sets its quiet bit.
  double AnyDouble() {
    std::uint64_t bits = Next();
    if ((bits & kExponent) == kExponent && (bits & kFraction) != 0) bits |= kQuiet;
    return quillorn::bit_cast<double>(bits);
  }
  // Odds as typed: "1.01" to "100.00".
  std::string Odds() {
    const std::uint64_t hundredths = 101 + Below(9900);
    std::string text = std::to_string(hundredths / 100) + ".";
    text += static_cast<char>('0' + hundredths / 10 % 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
  }

 private:
  static constexpr std::uint64_t kExponent = std::uint64_t{0x7FF} << 52;
  static constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  static constexpr std::uint64_t kQuiet = std::uint64_t{1} << 51;
  std::mt19937_64 engine_{20261211};
};

}  // namespace

int main(int argc, char** argv) {
  using namespace quillorn;
  Digest digest;
  Inputs inputs;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = inputs.Text();
    const double read = ToNumber(text.c_str());
    digest.Add(read);
    digest.Add(NumberToText(read).view());
  }
  for (int i = 0; i < 20000; ++i) {
    const double x = inputs.AnyDouble();
    digest.Add(NumberToText(x).view());
    digest.Add(RoundTo(x, 1));
    digest.Add(RoundTo(x, 2));
    digest.Add(DivideHundredBy(x));
    const double y = inputs.AnyDouble();
    const double z = inputs.AnyDouble();
    digest.Add(SumQuotients(x, y, z));
    digest.Add(ReturnRate(x, y, z));
  }
  for (int i = 0; i < 2000; ++i) {
    std::array<std::string, 6> texts;
    for (std::string& t : texts) t = inputs.Below(8) == 0 ? inputs.Text() : inputs.Odds();
    const std::array<const char*, 6> odds = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                                             texts[3].c_str(), texts[4].c_str(), texts[5].c_str()};
    for (const Text& result : ComputeHedgeTexts(odds)) digest.Add(result.view());
  }

  char printed[17];
  std::snprintf(printed, sizeof printed, "%016" PRIx64, digest.value());
  std::printf("%s %ld results\n", printed, digest.count());
  if (argc > 1 && std::strcmp(argv[1], printed) != 0) {
    std::printf("expected %s\n", argv[1]);
    return 1;
  }
  return 0;
}
