// Small file helpers of the tests under Wine: whole-file reads and writes, and the folder of the
// running test program, where the build puts the probe programs and libraries.
#pragma once
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace support {

inline std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline std::string ProbeFolder() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s = path;
  return s.substr(0, s.rfind('\\') + 1);
}

}  // namespace support
