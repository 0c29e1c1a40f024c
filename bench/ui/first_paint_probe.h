#pragma once
// For the start-up benchmark only: notes when the first top-level window has been painted,
// writes the nanoseconds since QUILLORN_BENCH_T0_NS (CLOCK_MONOTONIC, set by the launcher just
// before exec) to standard output, and closes that window once the work queued during that paint
// is done. With QUILLORN_BENCH_SMAPS=FILE it also copies /proc/self/smaps to FILE at that moment.
void InstallFirstPaintProbe();
