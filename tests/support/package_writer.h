// A minimal package writer for tests, written from the container layout alone and independent
// of the builder, so that the reader is tested against a second writer. Entries are written
// exactly as given (stored bytes included), so tests can also describe damaged packages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct RawEntry {
  std::string name;
  int32_t kind = 1;
  int32_t size = 0;
  std::string stored;  // bytes in the data area; stored size is stored.size()
  uint64_t created = 0;
  uint64_t written = 0;
};

inline void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string Directory(const std::vector<RawEntry>& entries, uint32_t data_offset) {
  std::string dir;
  Put32(dir, static_cast<uint32_t>(entries.size()));
  uint32_t at = data_offset;
  for (const RawEntry& e : entries) {
    dir += e.name;
    dir += '\0';
    Put32(dir, static_cast<uint32_t>(e.kind));
    Put32(dir, static_cast<uint32_t>(e.size));
    Put32(dir, static_cast<uint32_t>(e.stored.size()));
    Put32(dir, at);
    Put32(dir, static_cast<uint32_t>(e.created));
    Put32(dir, static_cast<uint32_t>(e.created >> 32));
    Put32(dir, static_cast<uint32_t>(e.written));
    Put32(dir, static_cast<uint32_t>(e.written >> 32));
    at += static_cast<uint32_t>(e.stored.size());
  }
  return dir;
}

// prefix + data area + raw directory + trailer.
inline std::string RawPackage(const std::string& prefix, const std::vector<RawEntry>& entries) {
  std::string out = prefix;
  for (const RawEntry& e : entries) out += e.stored;
  std::string dir = Directory(entries, static_cast<uint32_t>(prefix.size()));
  out += dir;
  Put32(out, static_cast<uint32_t>(dir.size()));
  Put32(out, static_cast<uint32_t>(dir.size()));
  Put32(out, static_cast<uint32_t>(prefix.size()));
  out += "Pack";
  return out;
}

// A file entry stored raw.
inline RawEntry RawFile(const std::string& name, const std::string& content, uint64_t written = 0) {
  RawEntry e;
  e.name = name;
  e.size = static_cast<int32_t>(content.size());
  e.stored = content;
  e.created = written;
  e.written = written;
  return e;
}

inline RawEntry Folder(const std::string& name) {
  RawEntry e;
  e.name = name;
  e.kind = 0;
  return e;
}

}  // namespace testing_support
