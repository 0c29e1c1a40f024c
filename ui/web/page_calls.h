#pragma once
// What the window asks of the page: the routines of ui/web/window_library.js, linked in by
// emscripten. Texts cross as UTF-16 units (a pointer and a count); controls are named by their
// index in the definition's creation order. Every call returns at once.
//
//   quillorn_page_create_control(4, kButton, 360, 176, 104, 40, u"理论对冲", 4, ...)  -> 1
//   quillorn_page_create_control(...) refused by the page                              -> 0
//   quillorn_page_text_length(0) with "2.10" in 编辑框1 -> 4
#include <cstdint>

extern "C" {

// The window's client area of `width` x `height` pixels; the caption is the document's title.
int quillorn_page_create_window(const char16_t* caption, int caption_length, int width, int height);
// One control of kind 0 (label), 1 (edit box) or 2 (button) at its place and size; `text` is
// the label's line or the button's caption, `name` what a screen reader calls it.
int quillorn_page_create_control(int index, int kind, int left, int top, int width, int height,
                                 const char16_t* text, int text_length, int centred, int read_only,
                                 const char16_t* name, int name_length);
// The height of one line of text in the window's font, in pixels.
int quillorn_page_line_height();
// Puts an edit box's text line `top` pixels below the box's top edge, `height` high.
void quillorn_page_place_line(int index, int top, int height);
// Shows the built window and lets it take input.
void quillorn_page_show_window();
// Takes the window off the page.
void quillorn_page_remove_window();
// True when the browser lets the page close its own window (an installed app's window).
int quillorn_page_can_close();
// Closes the page's window (the program has ended).
void quillorn_page_close(int code);

void quillorn_page_focus(int index);
// Selects the whole text of edit box `index`, the caret at its end.
void quillorn_page_select_all(int index);

int quillorn_page_text_length(int index);
// Copies the box's text_length(index) units to `out`.
void quillorn_page_read_text(int index, char16_t* out);
void quillorn_page_write_text(int index, const char16_t* text, int length);

// The modal report; from then on the page takes no input.
void quillorn_page_fatal_report(const char16_t* caption, int caption_length, const char16_t* text,
                                int text_length);

}  // extern "C"
