#include "ui/window_markup.h"

#include <cstddef>
#include <vector>

#include "ui/accessible_names.h"
#include "ui/code_page_936.h"
#include "ui/label_line.h"
#include "ui/tab_order.h"
#include "ui/unencodable.h"

namespace quillorn::ui {
namespace {

// A code page 936 text of the definition as escaped UTF-8.
std::string Shown(const char* text) {
  return EscapeHtml(Utf8Of(text != nullptr ? FromCodePage936(text) : std::u16string()));
}

// No control is marked autofocus: WebKit focuses such a control late, after a script or the
// person may have put the focus elsewhere; the page's own script focuses the first Tab stop.
void AppendControl(std::string& html, const WindowDefinition& window, std::size_t index) {
  const ControlDefinition& control = window.controls[index];
  const std::string number = std::to_string(index);
  const std::string name = Shown(AccessibleName(window, control).c_str());
  switch (control.kind) {
    case ControlKind::kLabel: {
      const std::u16string line =
          LabelLine(control.text != nullptr ? FromCodePage936(control.text) : std::u16string());
      html += control.alignment == TextAlignment::kCentre ? "<div class=\"label centred\""
                                                          : "<div class=\"label\"";
      html +=
          " data-control=\"" + number + "\"><span>" + EscapeHtml(Utf8Of(line)) + "</span></div>\n";
      return;
    }
    case ControlKind::kEditBox:
      // The box is painted by its own element; its text field waits in a template, which the
      // browser parses but does not build, and the page's first script puts it in the box once
      // the window has been painted: eleven text fields made Chromium's first paint about 30%
      // later in interleaved test loads (their elements, whatever their style).
      // A full keyboard, which has "." in every language: a decimal keypad shows "," on
      // decimal-comma phones, and "2,10" reads as 2.
      html += "<div class=\"box\" data-control=\"" + number +
              "\"><template><input type=\"text\" inputmode=\"text\" autocomplete=\"off\" "
              "spellcheck=\"false\" autocapitalize=\"off\" autocorrect=\"off\" aria-label=\"" +
              name + "\"";
      if (control.read_only) html += " readonly";
      html += "></template></div>\n";
      return;
    case ControlKind::kButton:
      html += "<button type=\"button\" class=\"button\" data-control=\"" + number +
              "\" aria-label=\"" + name + "\"";
      html += ">" + Shown(control.text) + "</button>\n";
      return;
  }
}

std::string Pixels(std::int32_t value) { return std::to_string(value) + "px"; }

}  // namespace

WindowMarkup MakeWindowMarkup(const WindowDefinition& window) {
  WindowMarkup markup;
  markup.title = Shown(window.caption);
  const std::vector<std::size_t> order = TabOrder(window);
  markup.html = "<div class=\"window\" data-tab-order=\"";
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0) markup.html += ' ';
    markup.html += std::to_string(order[i]);
  }
  markup.html += "\">\n";
  markup.css = "#screen,.window{width:" + Pixels(PageClientWidth(window)) +
               ";height:" + Pixels(PageClientHeight(window)) + "}\n";
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    const ControlDefinition& control = window.controls[i];
    AppendControl(markup.html, window, i);
    markup.css += ".window>[data-control=\"" + std::to_string(i) +
                  "\"]{left:" + Pixels(control.left) + ";top:" + Pixels(control.top) +
                  ";width:" + Pixels(control.width) + ";height:" + Pixels(control.height) + "}\n";
  }
  markup.html += "</div>";
  return markup;
}

std::string EscapeHtml(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string Utf8Of(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      code = 0x10000 + ((static_cast<char32_t>(text[i] - 0xD800) << 10) | (text[i + 1] - 0xDC00u));
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace quillorn::ui
