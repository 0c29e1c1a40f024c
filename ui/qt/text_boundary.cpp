#include "ui/qt/text_boundary.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace quillorn::ui {
namespace {

// One converter each for the whole run: building one costs far more than using it.
QStringDecoder& Decoder() {
  static QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
  decoder.resetState();
  // Qt 6.4 keeps an ICU decoder's error mark through resetState(), so after one bad byte every
  // later text would read as bad, each character U+FFFD: such a decoder is opened afresh.
  if (decoder.hasError()) decoder = QStringDecoder("GBK", QStringDecoder::Flag::Stateless);
  return decoder;
}
QStringEncoder& Encoder() {
  static QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
  encoder.resetState();
  return encoder;
}

// The double-byte characters of the program's own texts (the window definition, its screen-reader
// names and the fatal reports) with their characters as the converter reads them, by code. The
// window is built from these alone, so the converter, whose tables cost about a megabyte of
// memory, is opened only once someone types, pastes or is shown something else.
using text_boundary_detail::KnownPair;
constexpr KnownPair kKnownPairs[] = {
    {0xA1BE, 0x3010}, {0xA1BF, 0x3011}, {0xA3AC, 0xFF0C}, {0xA3BA, 0xFF1A}, {0xA3BE, 0xFF1E},
    {0xB0B4, 0x6309}, {0xB0DC, 0x8D25}, {0xB0E5, 0x677F}, {0xB1BE, 0x672C}, {0xB1D8, 0x5FC5},
    {0xB1E0, 0x7F16}, {0xB1EA, 0x6807}, {0xB2BB, 0x4E0D}, {0xB2CA, 0x5F69}, {0xB2CE, 0x53C2},
    {0xB2E2, 0x6D4B}, {0xB3E5, 0x51B2}, {0xB3F6, 0x51FA}, {0xB4B0, 0x7A97}, {0xB4E6, 0x5B58},
    {0xB4ED, 0x9519}, {0xB4FA, 0x4EE3}, {0xB5C4, 0x7684}, {0xB6A8, 0x5B9A}, {0xB6AF, 0x52A8},
    {0xB6CE, 0x6BB5}, {0xB6D4, 0x5BF9}, {0xB7A8, 0x6CD5}, {0xB7B5, 0x8FD4}, {0xB7C3, 0x8BBF},
    {0xB7C7, 0x975E}, {0xB7D6, 0x5206}, {0xB7FB, 0x7B26}, {0xB8BA, 0x8D1F}, {0xB8C5, 0x6982},
    {0xB9A9, 0x4F9B}, {0xB9E6, 0x89C4}, {0xB9FB, 0x679C}, {0xBACE, 0x4F55}, {0xBACF, 0x5408},
    {0xBBB9, 0x8FD8}, {0xBBEE, 0x6D3B}, {0xBCAD, 0x8F91}, {0xBCFE, 0x4EF6}, {0xBDCC, 0x6559},
    {0xBDDA, 0x8282}, {0xBDE1, 0x7ED3}, {0xBDF6, 0x4EC5}, {0xBDF8, 0x8FDB}, {0xBDFB, 0x7981},
    {0xBEDD, 0x636E}, {0xBFBC, 0x8003}, {0xBFDA, 0x53E3}, {0xBFF2, 0x6846}, {0xC0B4, 0x6765},
    {0xC0CF, 0x8001}, {0xC0D6, 0x4E50}, {0xC0ED, 0x7406}, {0xC0FB, 0x5229}, {0xC1D0, 0x5217},
    {0xC2C9, 0x5F8B}, {0xC2CA, 0x7387}, {0xC2DB, 0x8BBA}, {0xC2EB, 0x7801}, {0xC4A3, 0x6A21},
    {0xC4DA, 0x5185}, {0xC4E3, 0x4F60}, {0xC5A5, 0x94AE}, {0xC5E4, 0x914D}, {0xC6B1, 0x7968},
    {0xC6B5, 0x9891}, {0xC6F4, 0x542F}, {0xC7A9, 0x7B7E}, {0xC7F2, 0x7403}, {0xC8CE, 0x4EFB},
    {0xC8EB, 0x5165}, {0xC8ED, 0x8F6F}, {0xC9D0, 0x5C1A}, {0xCAA6, 0x5E08}, {0xCAA7, 0x5931},
    {0xCAB1, 0x65F6}, {0xCAB9, 0x4F7F}, {0xCAD3, 0x89C6}, {0xCAD4, 0x8BD5}, {0xCAE4, 0x8F93},
    {0xCAFD, 0x6570}, {0xCBE3, 0x7B97}, {0xCBF9, 0x6240}, {0xCCD7, 0x5957}, {0xCEB4, 0x672A},
    {0xCECA, 0x95EE}, {0xCEF3, 0x8BEF}, {0xCFA2, 0x606F}, {0xCFB5, 0x7CFB}, {0xCFC2, 0x4E0B},
    {0xD0C5, 0x4FE1}, {0xD0D0, 0x884C}, {0xD0EB, 0x987B}, {0xD2D4, 0x4EE5}, {0xD2E2, 0x610F},
    {0xD3C3, 0x7528}, {0xD3E9, 0x5A31}, {0xD3FB, 0x6B32}, {0xD4B4, 0x6E90}, {0xD4CB, 0x8FD0},
    {0xD4D8, 0x8F7D}, {0xD4DA, 0x5728}, {0xD4F0, 0x8D23}, {0xD6B8, 0x6307}, {0xD6B9, 0x6B62},
    {0xD7A2, 0x6CE8}, {0xD7D6, 0x5B57}, {0xD7E3, 0x8DB3}, {0xD7E9, 0x7EC4},
};

// The text read from kKnownPairs, or nothing when it holds a byte pair outside them (or a lone
// byte of 0x80 and above), which the converter must read.
std::optional<QString> FromKnownPairs(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out.append(QChar(lead));
      continue;
    }
    if (i + 1 == bytes.size()) return std::nullopt;
    const auto trail = static_cast<unsigned char>(bytes[++i]);
    const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
    const auto known =
        std::lower_bound(std::begin(kKnownPairs), std::end(kKnownPairs), code,
                         [](const KnownPair& p, std::uint16_t c) { return p.code < c; });
    if (known == std::end(kKnownPairs) || known->code != code) return std::nullopt;
    out.append(QChar(known->character));
  }
  return out;
}

bool IsAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// One character at a time, for text the whole-string decoder rejected: a valid byte pair is
// decoded alone, anything else becomes U+FFFD, and nothing after a bad byte is lost.
QString DecodeByteByByte(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out.append(QChar(lead));
      ++i;
      continue;
    }
    std::size_t width = 1;
    if (lead >= 0x81 && lead <= 0xFE && i + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) width = 2;
    }
    QStringDecoder& decoder = Decoder();
    const QString piece =
        decoder(QByteArrayView(bytes.data() + i, static_cast<qsizetype>(width)));
    if (decoder.hasError() || piece.isEmpty()) {
      out.append(QChar(QChar::ReplacementCharacter));
    } else {
      out.append(piece);
    }
    i += width;
  }
  return out;
}

// Unicode's default-ignorable code points: the byte order mark, zero-width spaces and joiners,
// variation selectors, bidirectional controls, tags and the like.
bool IsDefaultIgnorable(char32_t c) noexcept {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},
      {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
      {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF}};
  // None below the soft hyphen, and none from U+3165 to U+FDFF, where the CJK blocks lie.
  if (c < 0xAD || (c > 0x3164 && c < 0xFE00)) return false;
  for (const Range& r : kRanges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

// The codec leaves two kinds of character out without a trace instead of writing its '?': a
// default-ignorable character code page 936 has no place for, and a high surrogate that ends
// the text (it waits for the other half). The box holds them all the same, and "4", U+FEFF, "9"
// must not read as 49, so each is marked '?' before the text goes to the codec. Null when the
// text has neither.
std::optional<QString> MarkSilentlyDropped(QStringView text) {
  std::optional<QString> marked;
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype width = pair ? 2 : 1;
    bool dropped = false;
    if (c.unicode() >= 0xAD) {
      const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
      dropped = (c.isHighSurrogate() && i + 1 == text.size()) ||
                (IsDefaultIgnorable(code) && QByteArray(Encoder()(text.mid(i, width))).isEmpty());
    }
    if (dropped) {
      if (!marked) marked = text.left(i).toString();
      marked->append(u'?');
    } else if (marked) {
      marked->append(text.mid(i, width));
    }
    i += width;
  }
  return marked;
}

}  // namespace

QString FromCodePage936(std::string_view bytes) {
  if (IsAscii(bytes)) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (std::optional<QString> known = FromKnownPairs(bytes)) return *std::move(known);
  QStringDecoder& decoder = Decoder();
  QString out = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!decoder.hasError()) return out;
  return DecodeByteByByte(bytes);
}

std::string ToCodePage936(QStringView text) {
  std::string out;
  bool ascii = true;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) {
    out.resize(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
      out[static_cast<std::size_t>(i)] = static_cast<char>(text[i].unicode());
    }
  } else {
    // The codec writes '?' for each character code page 936 cannot hold, a lone surrogate
    // included, and carries on with the rest.
    const std::optional<QString> marked = MarkSilentlyDropped(text);
    const QByteArray bytes = Encoder()(marked ? QStringView(*marked) : text);
    out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  // A zero byte would end the text for every reader: show it as the space the box draws.
  for (char& c : out) {
    if (c == '\0') c = ' ';
  }
  return out;
}

}  // namespace quillorn::ui

namespace quillorn::ui::text_boundary_detail {

std::span<const KnownPair> KnownPairs() noexcept { return kKnownPairs; }
bool ReadWithoutConverter(std::string_view bytes) { return FromKnownPairs(bytes).has_value(); }

}  // namespace quillorn::ui::text_boundary_detail
