// The builder's product package with the uninstaller: uninstall.exe added and the publisher's
// uninstall.dat completed, for products of every small size (adding the uninstaller to a full
// list of entries must not lose the publisher's file).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/commands.h"

namespace {

namespace fs = std::filesystem;

// The stream truncates an existing file before writing.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ProductPackage, CompletesThePublishersUninstallDataAndAddsTheUninstaller) {
  const fs::path root = fs::temp_directory_path() / ("korrivant-pack-uninstaller-" + std::to_string(::getpid()));
  // Products of one to nine files are packed, each round starting from an empty root, so every
  // small entry count is tried with the uninstaller added.
  for (int files = 1; files <= 9; ++files) {
    fs::remove_all(root);
    const fs::path product = root / "product", out = root / "out";
    fs::create_directories(product);
    Write(root / "uninstaller.exe", "MZ the uninstaller");
    // The publisher's data lists only f0.txt, as F0001. Packing must keep that line and add the
    // other files.
    Write(product / "uninstall.dat", "[Files]\r\nF0001 = f0.txt\r\n");
    for (int i = 0; i < files; ++i) Write(product / ("f" + std::to_string(i) + ".txt"), "file " + std::to_string(i));
    const std::string package = (root / "product.pck").string();
    // A return of 0 means the package was written. The uninstaller is named by its own path,
    // outside the product folder.
    ASSERT_EQ(pack::RunProduct({product.string(), "-o", package, "--uninstaller", (root / "uninstaller.exe").string()}, ""), 0)
        << files << " files";
    ASSERT_EQ(pack::RunExtract({package, out.string()}), 0);
    EXPECT_EQ(Read(out / "uninstall.exe"), "MZ the uninstaller");
    const std::string dat = Read(out / "uninstall.dat");
    EXPECT_NE(dat.find("F0001 = f0.txt"), std::string::npos) << dat;
    for (int i = 1; i < files; ++i) {
      // The file fN.txt must appear as the number N+1 padded to four digits: f1.txt gives "F0002 =
      // f1.txt".
      const std::string line = "F" + std::string(i + 1 < 10 ? "000" : "00") + std::to_string(i + 1) + " = f" + std::to_string(i) + ".txt";
      EXPECT_NE(dat.find(line), std::string::npos) << line << " in\n" << dat;
    }
    // Any occurrence of "uninstall" fails the test. Neither uninstall.exe nor uninstall.dat may
    // list itself among the files.
    EXPECT_EQ(dat.find("uninstall"), std::string::npos) << "the uninstaller's own files are listed:\n" << dat;
  }
  fs::remove_all(root);
}

}  // namespace
