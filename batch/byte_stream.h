#pragma once
// Where a batch reads its bytes from and writes them to: files and pipes by descriptor, or memory
// (tests and the fuzz harness).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillorn::batch {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes into `buffer`; 0 at the end of the input. On a read error returns 0
  // and error() names the system's reason.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  virtual const std::string& error() const = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// The bytes of a string, in pieces of at most `piece` bytes (a small piece tests the seams).
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t piece = SIZE_MAX) noexcept
      : bytes_(bytes), piece_(piece) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;
  const std::string& error() const override { return error_; }

 private:
  std::string_view bytes_;
  std::size_t piece_;
  std::string error_;
};

class StringSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// A file descriptor, read through system::Read.
class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) noexcept : fd_(fd) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;
  const std::string& error() const override { return error_; }

 private:
  int fd_;
  std::string error_;
};

// A file descriptor, written through a buffer; a failed write is remembered, later ones skipped.
class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) noexcept : fd_(fd) {}
  ~FdSink() override { Flush(); }
  void Write(std::string_view bytes) override;
  // Writes what is buffered; false when any write has failed (error() says why).
  bool Flush();
  const std::string& error() const { return error_; }

 private:
  void WriteAll(std::string_view bytes);
  int fd_;
  std::string buffer_;
  std::string error_;
};

}  // namespace quillorn::batch
