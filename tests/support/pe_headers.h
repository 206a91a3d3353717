// PE headers for tests of signed programs.
#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// A program's PE headers (PE32 or PE32+) that name a certificate table at `table_start` of
// `table_size` bytes, padded to `length` bytes; `directories` is the count of data directories.
inline std::string PeHeaders(size_t length, bool pe32_plus, uint32_t table_start, uint32_t table_size,
                             uint32_t directories = 16) {
  const uint32_t pe = 0x40, optional = pe + 24, count_at = pe32_plus ? 108 : 92;
  const uint32_t optional_size = count_at + 4 + directories * 8;
  std::string head(pe + 24 + optional_size, '\0');
  head[0] = 'M';
  head[1] = 'Z';
  auto put = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) head[at + i] = char(v >> (8 * i)); };
  put(0x3C, pe);
  head.replace(pe, 4, std::string("PE\0\0", 4));
  put(pe + 4 + 16, optional_size);  // SizeOfOptionalHeader (16 bits; the next two bytes stay 0)
  put(optional, pe32_plus ? 0x20B : 0x10B);
  put(optional + count_at, directories);
  if (directories > 4) {
    put(optional + count_at + 4 + 4 * 8, table_start);
    put(optional + count_at + 4 + 4 * 8 + 4, table_size);
  }
  head.resize(length, 'S');
  return head;
}

}  // namespace testing_support
