# How to read the figures above: what the profile of the start-up showed, and the history of the
# text-to-number figures. Words only; every figure of the section is printed by the entries.
# targets:
cat <<'TEXT'
### Reading these figures

- Start-up, found with callgrind (instruction counts), strace and `/proc/self/smaps` on one start
  of the program and of the bare window: before its first paint the program decoded all seven
  icon sizes (libpng and zlib), after Qt had loaded its GIF, ICO and JPEG plugins and the JPEG
  library just to guess the files' format, and Qt handed every size to the X server before the
  window was drawn; and it opened ICU's GBK converter for its own labels, whose code and tables
  were the largest single part of the extra memory. Now the icon is read as PNG only and given
  right after the first paint, and the window's own texts are read from a table of the program's
  characters (checked against the converter by a test), so ICU opens only when someone types or
  pastes text outside it. What is left of the difference is mostly FreeType and HarfBuzz: the
  labels have more glyphs than the bare window's one line, and the foot note is shaped and
  rasterized whole although only its first piece shows; the accessibility and desktop-name work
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
