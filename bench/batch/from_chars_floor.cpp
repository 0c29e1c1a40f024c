// The floor for quillorn-batch: reads a file of rows the way the batch does (read(2) in large
// pieces), finds the last six comma-separated fields of each line and converts them with
// std::from_chars; prints the rows and a checksum so that nothing is optimized away.
//
//   quillorn_batch_floor rows.csv -> "1000000 rows, checksum 1.23e+07"
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = ::open(argv[1], O_RDONLY);
  if (fd < 0) return 2;
  std::vector<char> buffer(1 << 18);
  std::string carry;
  long long rows = 0;
  double checksum = 0;
  const auto line = [&](const char* begin, const char* end) {
    const char* fields[7];
    int found = 0;
    for (const char* p = end; p > begin && found < 6;) {
      --p;
      if (*p == ',') fields[found++] = p + 1;
    }
    if (found < 6) return;
    const char* stop = end;
    for (int k = 0; k < 6; ++k) {
      double value = 0;
      std::from_chars(fields[k], stop, value);
      checksum += value;
      stop = fields[k] - 1;
    }
    ++rows;
  };
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n <= 0) break;
    const char* p = buffer.data();
    const char* const end = p + n;
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (nl == nullptr) {
        carry.append(p, end);
        break;
      }
      if (!carry.empty()) {
        carry.append(p, nl);
        line(carry.data(), carry.data() + carry.size());
        carry.clear();
      } else {
        line(p, nl);
      }
      p = nl + 1;
    }
  }
  if (!carry.empty()) line(carry.data(), carry.data() + carry.size());
  std::printf("%lld rows, checksum %.6g\n", rows, checksum);
  return 0;
}
