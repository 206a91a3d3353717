// The builder copies a signed stub without its signature, so that the finished setup can be signed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "package/format.h"
#include "writer/stub_signature.h"
#include "support/pe_headers.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(StubSignature, CutsOffTheTableAndTheHeadersNoLongerNameIt) {
  const std::string certificate(24, 'C');
  // The security directory's entry: 0x40 (headers) + 24 + 92 or 108 (directory count) + 4 + 4 * 8.
  for (const auto& [pe32_plus, entry_at] : {std::pair{false, 0xD8u}, std::pair{true, 0xE8u}}) {
    // A signed program: the program, zero bytes up to a multiple of 8, then the table.
    const std::string program = testing_support::PeHeaders(0x205, pe32_plus, 0x208, uint32_t(certificate.size()));
    std::vector<uint8_t> stub = Bytes(program + std::string(3, '\0') + certificate);
    ASSERT_TRUE(pack::DropSignature(stub)) << pe32_plus;
    std::string expected = program + std::string(3, '\0');
    expected.replace(entry_at, 8, std::string(8, '\0'));
    EXPECT_EQ(stub, Bytes(expected)) << pe32_plus;
    EXPECT_EQ(package::SecurityDirectoryAt(stub.data(), uint32_t(stub.size())), entry_at) << pe32_plus;
    EXPECT_EQ(package::CertificateTableStart(stub.data(), uint32_t(stub.size()), int64_t(stub.size())), -1);
  }
}

TEST(StubSignature, LeavesOtherProgramsAsTheyAre) {
  const std::string certificate(24, 'C');
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unsigned", testing_support::PeHeaders(0x200, false, 0, 0)},
      {"a table that does not end the file",
       testing_support::PeHeaders(0x200, false, 0x200, 24) + certificate + "package"},
      {"no security directory", testing_support::PeHeaders(0x200, false, 0x200, 24, 4) + certificate},
      {"no program at all", "MZ"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> stub = Bytes(c.bytes);
    EXPECT_FALSE(pack::DropSignature(stub)) << c.what;
    EXPECT_EQ(stub, Bytes(c.bytes)) << c.what;
  }
}

}  // namespace
