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

#include "ui/code_page_936_bytes.h"
#include "ui/unencodable.h"

namespace quillorn::qt {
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

// One character of a text the whole-string decoder rejected, appended to `out`; false when the
// converter refuses it.
bool DecodePiece(std::string_view piece, QString& out) {
  QStringDecoder& decoder = Decoder();
  const QString character =
      decoder(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
  if (decoder.hasError() || character.isEmpty()) return false;
  out.append(character);
  return true;
}

// Whether code page 936 has a place for one character (U+0080 to U+FFFF, no surrogate). The codec
// writes '?' for a character it cannot hold, and leaves some invisible ones out without a trace
// (its error mark is no help: Qt 6.4 keeps it through resetState()); each character is asked
// about once per run.
bool HeldByConverter(char16_t c) {
  const QChar character(c);
  const QByteArray bytes = Encoder()(QStringView(&character, 1));
  return !bytes.isEmpty() && bytes != "?";
}

bool Holds(char16_t c) {
  static ui::HeldCharacters<bool (*)(char16_t)> held(&HeldByConverter);
  return held(c);
}

}  // namespace

QString FromCodePage936(std::string_view bytes) {
  if (ui::IsAscii(bytes))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (std::optional<QString> known = FromKnownPairs(bytes)) return *std::move(known);
  QStringDecoder& decoder = Decoder();
  QString out = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!decoder.hasError()) return out;
  out.clear();
  ui::DecodeByteByByte(bytes, out, &DecodePiece);
  return out;
}

std::string ToCodePage936(QStringView text) {
  const std::u16string_view utf16(text.utf16(), static_cast<std::size_t>(text.size()));
  if (std::optional<std::string> ascii = ui::AsciiToCodePage936(utf16)) return *std::move(ascii);
  // The shared rule first: what code page 936 cannot hold becomes '?', U+0000 a space; the rest
  // the codec writes without a loss.
  const std::optional<std::u16string> prepared = ui::PrepareForCodePage936(utf16, &Holds);
  const QByteArray bytes = Encoder()(
      prepared ? QStringView(prepared->data(), static_cast<qsizetype>(prepared->size())) : text);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace quillorn::qt

namespace quillorn::qt::text_boundary_detail {

std::span<const KnownPair> KnownPairs() noexcept { return kKnownPairs; }
bool ReadWithoutConverter(std::string_view bytes) { return FromKnownPairs(bytes).has_value(); }

}  // namespace quillorn::qt::text_boundary_detail
