// CopyFileReplacing on POSIX: a copy replaces a longer file whole; a missing source or a folder
// copies nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file.h"

namespace {

// Reads the whole file as bytes. A file that cannot be opened yields nothing to the stream, so the
// result is then an empty string.
std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(FileCopy, ReplacesTheDestinationWholeAndRefusesMissingSources) {
  // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable array. It
  // also creates a fresh folder on every run.
  char pattern[] = "/tmp/korrivant-copy-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::string big(200000, 'x');
  // Every seventh byte takes the low byte of its index, so the source holds zero bytes and other
  // varied binary values. A copy that stopped at a zero or altered bytes would not match.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = char(i);
  std::ofstream(dir + "/src", std::ios::binary) << big;
  // The destination (300000 bytes) is longer than the source (200000). The equality check after
  // the copy therefore fails if the old tail survives.
  std::ofstream(dir + "/dst", std::ios::binary) << std::string(300000, 'o');

  EXPECT_TRUE(platform::CopyFileReplacing(dir + "/src", dir + "/dst"));
  EXPECT_EQ(Get(dir + "/dst"), big);
  EXPECT_FALSE(platform::CopyFileReplacing(dir + "/missing", dir + "/dst"));
  EXPECT_FALSE(platform::CopyFileReplacing(dir, dir + "/dst2"));
  // Both refused copies must have left the earlier destination exactly as it was.
  EXPECT_EQ(Get(dir + "/dst"), big);
  EXPECT_FALSE(std::filesystem::exists(dir + "/dst2"));
  std::filesystem::remove_all(dir);
}

}  // namespace
