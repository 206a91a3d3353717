// The kept inputs of the fuzz targets that read outside input, replayed on every test run: each
// input that once found a fault stays fixed (tests/fuzz/corpus/<target>/).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryKeptInputPasses) {
  const struct {
    const char* folder;
    void (*target)(const uint8_t*, size_t);
  } targets[] = {
      {"package_directory", fuzz::PackageDirectory},
      {"settings_file", fuzz::SettingsFileReader},
      {"setup_description", fuzz::SetupDescription},
      {"task_line", fuzz::TaskLine},
  };
  for (const auto& t : targets) {
    const fs::path folder = fs::path(KORRIVANT_TESTS_SOURCE) / "fuzz" / "corpus" / t.folder;
    size_t inputs = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
      std::ifstream in(file.path(), std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(file.path().string());
      t.target(bytes.data(), bytes.size());  // aborts on a broken invariant
      ++inputs;
    }
    EXPECT_GT(inputs, 0u) << "no kept inputs in " << folder;
  }
}

}  // namespace
