/*
 * Carries texts between the program's code page 936 bytes and the page's UTF-16: decoding goes
 * through the page's GBK decoder, and encoding goes through the unencodable-character rule and
 * then the ASCII step.
 */
#include "ui/web/text_boundary.h"

#include "ui/code_page_936_bytes.h"
#include "ui/unencodable.h"
#include "ui/web/page_calls.h"

namespace quillorn::web {

std::u16string FromCodePage936(std::string_view bytes) {
  // Room for one unit per byte, then cut to the count the decoder returns.
  std::u16string out(bytes.size(), u'\0');
  const int units = quillorn_page_decode_gbk(bytes.data(), static_cast<int>(bytes.size()),
                                             out.data());
  out.resize(static_cast<std::size_t>(units));
  return out;
}

std::string ToCodePage936(std::u16string_view text) {
  // For now only ASCII is held; every other character becomes the rule's mark.
  const auto holds = [](char16_t) { return false; };
  const std::optional<std::u16string> prepared = ui::PrepareForCodePage936(text, holds);
  const std::u16string_view ascii = prepared ? std::u16string_view(*prepared) : text;
  return ui::AsciiToCodePage936(ascii).value_or(std::string());
}

}  // namespace quillorn::web
