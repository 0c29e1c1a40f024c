#pragma once
// The test files of tests/batch/data, read whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace quillorn::batch {

inline std::string ReadData(const std::string& name) {
  std::ifstream file(std::string(QUILLORN_BATCH_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file.good()) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace quillorn::batch
