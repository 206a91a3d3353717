// `product` and `setup`: packages from folders, and setup programs made of the stub with the
// setup package appended (the product package inside it as setup.pck, or beside it as .pkj).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "block_encoder.h"
#include "commands.h"
#include "package_writer.h"
#include "source_tree.h"
#include "text/text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace pack {
namespace {

const char kProductEntry[] = "setup.pck";

struct BuildArguments {
  std::string folder, output, stub, product;
  bool split = false;
  bool check = true, strict = false;  // the setup checks; --no-check, --strict
  int level = kDefaultLevel;
};

// Parses FOLDER -o OUTPUT [-0..-9] and, for `setup`, [--stub PATH] [--product DIR [--split]]
// [--strict | --no-check].
bool ParseBuildArguments(const Arguments& args, bool setup, BuildArguments& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool has_value = i + 1 < args.size();
    if (a.size() == 2 && a[0] == '-' && a[1] >= '0' && a[1] <= '9') {
      out.level = a[1] - '0';
    } else if (a == "-o" && has_value) {
      out.output = args[++i];
    } else if (setup && a == "--stub" && has_value) {
      out.stub = args[++i];
    } else if (setup && a == "--product" && has_value) {
      out.product = args[++i];
    } else if (setup && a == "--split") {
      out.split = true;
    } else if (setup && a == "--strict") {
      out.strict = true;
    } else if (setup && a == "--no-check") {
      out.check = false;
    } else if (!a.empty() && a[0] != '-' && out.folder.empty()) {
      out.folder = a;
    } else {
      error = "unexpected argument \"" + a + "\"";
      return false;
    }
  }
  if (out.folder.empty() || out.output.empty()) {
    error = "a folder and -o FILE are needed";
    return false;
  }
  if (out.split && out.product.empty()) {
    error = "--split needs --product DIR";
    return false;
  }
  return true;
}

// Writes `prefix` (when not empty) and then the package of `entries` to `output`. A failed
// write leaves no output file behind.
bool WriteOutput(const std::string& output, const std::string& prefix, const std::vector<SourceEntry>& entries,
                 int level, std::string& error) {
  platform::OutputFile out;
  if (!out.Create(output)) {
    error = output + ": cannot create the file";
    return false;
  }
  int64_t prefix_size = 0;
  bool ok = true;
  if (!prefix.empty()) {
    platform::InputFile stub;
    prefix_size = stub.Open(prefix) ? stub.Size() : -1;
    if (prefix_size <= 0 || prefix_size >= package::kMaxPackageBytes) {
      error = prefix + ": cannot read the stub";
      ok = false;
    }
    std::vector<uint8_t> bytes(ok ? size_t(prefix_size) : 0);
    if (ok && !stub.Read(bytes.data(), uint32_t(prefix_size))) {
      error = prefix + ": cannot read the stub";
      ok = false;
    }
    if (ok && !out.Write(bytes.data(), uint32_t(prefix_size))) {
      error = output + ": cannot write the file (disk full?)";
      ok = false;
    }
  }
  WriteOptions options;
  options.level = level;
  options.progress = true;
  if (ok) ok = WritePackage(out, prefix_size, entries, options, error);
  if (ok && !out.Close()) {
    error = output + ": cannot write the file (disk full?)";
    ok = false;
  }
  if (!ok) {
    out.Close();
    platform::DeleteOneFile(output);
  }
  return ok;
}

// The stub that lies beside the builder's own executable.
std::string DefaultStub(const std::string& builder_path) {
  std::string self = builder_path;
#ifdef _WIN32
  char buffer[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  if (n > 0 && n < sizeof buffer) self.assign(buffer, n);
#else
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n > 0 && size_t(n) < sizeof buffer) self.assign(buffer, size_t(n));
#endif
  return text::FolderPart(self) + "korrivant-setup.exe";
}

// The name the installer looks for in split mode: ".pkj" in place of every ".exe".
bool SplitPackagePath(const std::string& setup_path, std::string& pkj, std::string& error) {
  std::string folder = text::FolderPart(setup_path), name = setup_path.substr(folder.size());
  if (name.find(".exe") == std::string::npos) {
    error = setup_path + ": a split setup program needs \".exe\" in its name (lower case): the installer finds "
            "its product package by putting \".pkj\" in its place";
    return false;
  }
  for (size_t at; (at = name.find(".exe")) != std::string::npos;) name.replace(at, 4, ".pkj");
  pkj = folder + name;
  return true;
}

// True when `path` lies inside `folder` (after resolving "..", links and relative parts): a
// package written there would be read back into itself.
bool IsInside(const std::string& path, const std::string& folder) {
  std::error_code error;
  std::filesystem::path p = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  std::filesystem::path f = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // the trailing separator of a folder
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

bool OutputOutside(const std::string& output, const std::vector<std::string>& folders, std::string& error) {
  for (const std::string& folder : folders) {
    if (!IsInside(output, folder)) continue;
    error = output + ": lies inside " + folder + ", which is being packed";
    return false;
  }
  return true;
}

}  // namespace

int RunProduct(const Arguments& args) {
  BuildArguments b;
  std::string error;
  if (!ParseBuildArguments(args, false, b, error)) return Report(2, error + " (see --help)");
  std::vector<SourceEntry> entries;
  if (!OutputOutside(b.output, {b.folder}, error)) return Report(2, error);
  if (!CollectTree(b.folder, entries, error) || !WriteOutput(b.output, "", entries, b.level, error))
    return Report(1, error);
  return 0;
}

int RunSetup(const Arguments& args, const std::string& builder_path) {
  BuildArguments b;
  std::string error, pkj;
  if (!ParseBuildArguments(args, true, b, error)) return Report(2, error + " (see --help)");
  if (b.split && !SplitPackagePath(b.output, pkj, error)) return Report(2, error);
  if (b.stub.empty()) b.stub = DefaultStub(builder_path);
  if (platform::GetPathKind(b.stub) != platform::PathKind::File)
    return Report(1, b.stub + ": no stub there (give its path with --stub)");

  std::vector<SourceEntry> entries, product;
  std::vector<std::string> inputs = {b.folder};
  if (!b.product.empty()) inputs.push_back(b.product);
  if (!OutputOutside(b.output, inputs, error) || (b.split && !OutputOutside(pkj, inputs, error)))
    return Report(2, error);
  if (!CollectTree(b.folder, entries, error)) return Report(1, error);
  if (!b.product.empty() && !CollectTree(b.product, product, error)) return Report(1, error);
  if (b.check && !SetupDataPasses(b.folder, entries, b.product.empty() ? nullptr : &product, b.split, b.strict))
    return Report(1, "the setup data has faults (see above); nothing was written");
  if (b.product.empty()) return WriteOutput(b.output, b.stub, entries, b.level, error) ? 0 : Report(1, error);

  for (const SourceEntry& e : entries) {
    if (!b.split && e.name == kProductEntry)
      return Report(1, e.path + ": the setup folder must not hold a file named setup.pck; the product goes there");
  }
  const std::string product_path = b.split ? pkj : b.output + ".product.tmp";
  if (!WriteOutput(product_path, "", product, b.level, error)) return Report(1, error);
  if (!b.split) {
    // The product package goes in as it is: its entries are compressed already, and a setup
    // never has to decode it in one piece. Its times are the newest of its files', so that
    // the same trees give the same setup program.
    SourceEntry e;
    e.name = kProductEntry;
    e.path = product_path;
    e.store_raw = true;
    for (const SourceEntry& p : product)
      if (p.written.Value() > e.written.Value()) e.written = p.written;
    e.created = e.written;
    platform::FileInfo info;
    if (platform::ReadFileInfo(product_path, info)) e.size = info.size;
    entries.push_back(e);
    if (!SortEntries(entries, error)) {
      platform::DeleteOneFile(product_path);
      return Report(1, error);
    }
  }
  bool ok = WriteOutput(b.output, b.stub, entries, b.level, error);
  if (!b.split || !ok) platform::DeleteOneFile(product_path);
  return ok ? 0 : Report(1, error);
}

}  // namespace pack
