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
TEXT
