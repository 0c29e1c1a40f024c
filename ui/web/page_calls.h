#pragma once
// What the window asks of the page: the routines of ui/web/window_library.js, linked in by
// emscripten. Texts cross as UTF-16 units (a pointer and a count); controls are named by their
// index in the definition's creation order. Every call returns at once.
//
//   quillorn_page_adopt_control(4, kButton, 360, 176, 104, 40, u"理论对冲", 4, ..., 0)  -> 1
//   the same with the page's button at another place, or with another caption          -> 0
//   quillorn_page_text_length(0) with "2.10" in 编辑框1 -> 4
#include <cstdint>

extern "C" {

// 1 when the page's markup holds the window's client area of `width` x `height` pixels and
// the caption is the document's title; the window is the program's from then on.
int quillorn_page_find_window(const char16_t* caption, int caption_length, int width, int height);
// 1 when the markup holds control `index` as the definition has it: of kind 0 (label), 1 (edit
// box) or 2 (button) at its place and size, with `text` (the label's line or the button's
// caption), its alignment, its read-only flag and `name`, what a screen reader calls it. The
// texts are UTF-16 units, or with `gbk` set code page 936 bytes for the browser to read.
int quillorn_page_adopt_control(int index, int kind, int left, int top, int width, int height,
                                const void* text, int text_length, int centred, int read_only,
                                const void* name, int name_length, int gbk);
// How many controls the window's markup holds.
int quillorn_page_control_count();
// The height of one line of text in the window's font, in pixels.
int quillorn_page_line_height();
// Makes an edit box `box_height` high and puts its text line `top` pixels below the box's top
// edge, `height` high.
void quillorn_page_place_line(int index, int box_height, int top, int height);
// The window is the program's: its keys and clicks go to the program from now on, and the
// clicks on the button made before are handled, each once.
void quillorn_page_window_ready();
// Takes the window off the page.
void quillorn_page_remove_window();
// True when the browser lets the page close its own window (an installed app's window).
int quillorn_page_can_close();
// Closes the page's window (the program has ended).
void quillorn_page_close(int code);

void quillorn_page_focus(int index);
// The index of the window's control that has the focus, or -1.
int quillorn_page_focused();
// Selects the whole text of edit box `index`, the caret at its end.
void quillorn_page_select_all(int index);

int quillorn_page_text_length(int index);
// Copies the box's text_length(index) units to `out`.
void quillorn_page_read_text(int index, char16_t* out);
void quillorn_page_write_text(int index, const char16_t* text, int length);

// The modal report; from then on the page takes no input. The texts are UTF-16 units, or with
// `gbk` set code page 936 bytes for the browser to read.
void quillorn_page_fatal_report(const void* caption, int caption_length, const void* text,
                                int text_length, int gbk);

}  // extern "C"
