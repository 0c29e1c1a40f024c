# How to read the figures above: what the profile of the start-up showed, and the history of the
# text-to-number figures. Words only; every figure of the section is printed by the entries.
# targets:
cat <<'TEXT'
### Reading these figures

- Start-up, found with callgrind (instructions), perf (processor time), strace and
  `/proc/self/smaps` on starts of the program and of the bare window. Before its first paint the
  program used to decode all seven icon sizes, after Qt had loaded its GIF, ICO and JPEG plugins
  to guess their format; it opened ICU's GBK converter for its own labels; and it shaped and
  rasterized the whole foot note, two thirds of which lie past the label's edge. Now the icon is
  given after the first paint and read size by size as PNG only, the window's texts come from a
  table of the program's characters, and a left-aligned label draws only the characters that can
  show (the same pixels, checked by a test). The peak memory was the icon once more: X11 takes
  every offered size as one block, and Qt makes a copy of each picture on the way, so the icon
  cost about a megabyte at its peak, close to half of it for the 256-pixel size, which no title
  bar or switcher draws; sizes up to 128 are offered now (the 256 drawing serves 128 at twice the scale). The largest single step of
  either start is fontconfig reading its configuration and font cache (a quarter of the
  instructions, first asked for when the window's first edit box is made); it needs no display,
  so the program now reads it on a second thread while Qt connects to the X server. The
  benchmark's X server no longer resets each time its last client leaves (as a desktop's never
  does). Against one that did, each connection took longer and hid that read, and the program
  painted first as soon as the bare window; against this one it paints later, by the ratio in
  the table above. The rest of the difference is the window's own work: eleven edit boxes, the
  button's bevel and the glyphs of fourteen more labels; the accessibility and desktop-name work
  counts little.
- Text to number: the code of `ToNumber` and of its benchmark is the same as when the earlier
  figures were written. Those were the benchmark's CPU column from a build with other work on the
  machine; figures two to three times larger come from its wall-clock column while other work
  shares the core (the "wall ÷ CPU" column above). callgrind counts about the same number of
  instructions per call for `ToNumber` and `std::from_chars` on the typical odds, so read the
  ratio column rather than the nanoseconds.
- The value path before and after the 128-bit helper: where a time with the fast path reads
  higher than before while its instruction count is the same or lower (short texts such as
  "  12abc" most often), the code does no more work; the compiler gave the new build other
  registers and its loops other addresses, which a call of a few nanoseconds feels, and the
  rest is the machine's noise between rounds. The instruction counts are the comparison that
  does not move with the machine.
- The Windows program under wine: every child window costs a few milliseconds to create and to
  show there (round trips to wineserver and to the X server), and the window has 27 of them, so
  the start is compared with the bare window carrying 27 plain system controls as well as with
  the bare window of one label: the distance to the first is what the program itself adds. The
  screen-reader names are given when a screen reader first asks, so a start loads no COM. A
  click is fourteen box reads and writes, each a message through wine; the calculation itself
  is the microsecond of `ComputeHedgeTexts` above.
TEXT
