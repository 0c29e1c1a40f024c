// The page's events into the window: the routines window_library.js calls as the browser
// reports a key, a pointer press, a paste, a click or a change of focus. Each comes before the
// browser's own handling; a true result keeps the browser from acting on it.
#include <emscripten/emscripten.h>

#include <optional>
#include <string_view>

#include "ui/web/main_window.h"
#include "ui/web/window_shell.h"
#include "ui/window_keys.h"

namespace {

quillorn::web::MainWindow* Window() noexcept { return quillorn::web::PageWindow(); }

}  // namespace

extern "C" {

// `key`: 0 Tab, 1 Esc, 2 Enter, 3 F1, 4 any other; `modifiers` as ui/window_keys.h.
EMSCRIPTEN_KEEPALIVE int quillorn_key(int focused, int key, int modifiers) {
  using quillorn::ui::WindowKey;
  quillorn::web::MainWindow* window = Window();
  if (window == nullptr) return 0;
  const WindowKey window_key =
      key >= 0 && key <= 3 ? static_cast<WindowKey>(key) : WindowKey::kOther;
  return window->OnKey(focused, window_key, static_cast<quillorn::ui::KeyModifiers>(modifiers)) ? 1
                                                                                                : 0;
}

EMSCRIPTEN_KEEPALIVE int quillorn_pointer_down(int index, int y) {
  quillorn::web::MainWindow* window = Window();
  return window != nullptr && window->OnPointerDown(index, y) ? 1 : 0;
}

// `length` UTF-16 units at `text` pasted into control `index`: how many of them go in, or -1 when
// the control takes no paste.
EMSCRIPTEN_KEEPALIVE int quillorn_paste(int index, const char16_t* text, int length) {
  quillorn::web::MainWindow* window = Window();
  if (window == nullptr || text == nullptr || length < 0) return -1;
  const std::optional<std::size_t> kept =
      window->OnPaste(index, std::u16string_view(text, static_cast<std::size_t>(length)));
  return kept ? static_cast<int>(*kept) : -1;
}

EMSCRIPTEN_KEEPALIVE void quillorn_click(int index) {
  if (quillorn::web::MainWindow* window = Window()) window->OnClick(index);
}

// `focused`: the control that had the focus as the window lost it, or -1.
EMSCRIPTEN_KEEPALIVE void quillorn_deactivated(int focused) {
  if (quillorn::web::MainWindow* window = Window()) window->OnDeactivated(focused);
}

EMSCRIPTEN_KEEPALIVE void quillorn_activated() {
  if (quillorn::web::MainWindow* window = Window()) window->OnActivated();
}

}  // extern "C"
