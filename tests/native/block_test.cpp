// The block decoder against hand-assembled blocks and the documented examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/block.h"

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> list) { return std::vector<uint8_t>(list.begin(), list.end()); }

TEST(BlockChecksum, DocumentedExamples) {
  const uint8_t* abcde = reinterpret_cast<const uint8_t*>("abcde");
  EXPECT_EQ(package::BlockChecksum(abcde, 4), 0xACA5A6A2u);
  EXPECT_EQ(package::BlockChecksum(abcde, 5), 0xD8C2CCC1u);
  EXPECT_EQ(package::BlockChecksum(abcde, 3), 0u);
  EXPECT_EQ(package::BlockChecksum(abcde, 0), 0u);
}

TEST(UnpackBlock, DocumentedWorkedBlock) {
  auto block = Bytes({0x4A, 0x43, 0x04, 0, 0, 0, 0xA2, 0xA3, 0xA3, 0xA3, 0x14, 0x40, 0xD8, 0x20, 0, 0, 0, 0});
  uint8_t out[4 + package::kBlockSlack] = {0};
  ASSERT_EQ(package::UnpackBlock(block.data(), uint32_t(block.size()), out, sizeof out), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "aaaa");

  block[12] ^= 0x01;  // the literal becomes 0x60: the checksum no longer matches
  EXPECT_EQ(package::UnpackBlock(block.data(), uint32_t(block.size()), out, sizeof out), 0u);
  block[12] ^= 0x01;
  block[0] = 'X';
  EXPECT_EQ(package::UnpackBlock(block.data(), uint32_t(block.size()), out, sizeof out), 0u);
  EXPECT_EQ(package::UnpackBlock(nullptr, 0, out, sizeof out), 0u);
}

}  // namespace
