# The calculation: the value steps and one whole click on a typical row.
target_sources(quillorn_bench_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hedge_bench.cpp)
# The same row through the batch's buffer path, where the core has it (the older core that
# bench/report.d/15-core-portable.sh builds with these sources has not).
file(STRINGS ${PROJECT_SOURCE_DIR}/hedge/hedge.h quillorn_buffer_path REGEX "FormatHedgeTexts")
if(quillorn_buffer_path)
  target_sources(quillorn_bench_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hedge_buffer_bench.cpp)
endif()
