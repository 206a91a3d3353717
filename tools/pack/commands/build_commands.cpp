// `product` and `setup`: packages from folders, and setup programs made of the stub with the
// setup package appended (the product package inside it as setup.pck, or beside it as .pkj).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "encoder/block_encoder.h"
#include "commands/commands.h"
#include "writer/package_writer.h"
#include "records/uninstall_data.h"
#include "settings/settings_file.h"
#include "setup/description_keys.h"
#include "setup/setup_description.h"
#include "writer/source_tree.h"
#include "writer/stub_signature.h"
#include "text/text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace pack {
namespace {

const char kUninstallerFile[] = "korrivant-uninstall.exe";

struct BuildArguments {
  std::string folder, output, stub, product, uninstaller;
  bool split = false;
  bool no_uninstaller = false;
  bool check = true, strict = false;  // the setup checks; --no-check, --strict
  int level = kDefaultLevel;
};

// Parses FOLDER -o OUTPUT [-0..-9] [--uninstaller PATH | --no-uninstaller] and, for `setup`,
// [--stub PATH] [--product DIR [--split]] [--strict | --no-check].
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
    } else if (a == "--uninstaller" && has_value) {
      out.uninstaller = args[++i];
    } else if (a == "--no-uninstaller") {
      out.no_uninstaller = true;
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
  if (out.no_uninstaller && !out.uninstaller.empty()) {
    error = "--uninstaller and --no-uninstaller exclude each other";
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
    if (ok && DropSignature(bytes)) {
      Report(0, "note: " + prefix + " is signed; its signature is left out, as it cannot stay valid with a package "
                "behind it (sign the finished setup instead)");
      prefix_size = int64_t(bytes.size());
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

// The folder of the builder's own executable.
std::string BuilderFolder(const std::string& builder_path) {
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
  return text::FolderPart(self);
}

// The stub that lies beside the builder's own executable.
std::string DefaultStub(const std::string& builder_path) { return BuilderFolder(builder_path) + "korrivant-setup.exe"; }

// The uninstaller named with --uninstaller, or the one beside the stub, or the one beside the
// builder; "" when --no-uninstaller leaves it out. False when there is none.
bool FindUninstaller(const BuildArguments& b, const std::string& builder_path, std::string& path, std::string& error) {
  path.clear();
  if (b.no_uninstaller) return true;
  std::vector<std::string> candidates;
  if (!b.uninstaller.empty()) {
    candidates.push_back(b.uninstaller);
  } else {
    if (!b.stub.empty()) candidates.push_back(text::FolderPart(b.stub) + kUninstallerFile);
    candidates.push_back(BuilderFolder(builder_path) + kUninstallerFile);
  }
  for (const std::string& c : candidates) {
    if (platform::GetPathKind(c) == platform::PathKind::File) {
      path = c;
      return true;
    }
  }
  error = candidates.front() + ": no uninstaller there (give its path with --uninstaller, or leave it out with "
          "--no-uninstaller)";
  return false;
}

// The keys of setup.ini that uninstall.dat's group Settings carries for the uninstaller.
struct UninstallerKeys {
  bool no_uninstall = false;
  bool have_setup_ini = false;
  std::string prog_name, version, mutex_string;
  int no_del_all = 0;
};

UninstallerKeys ReadUninstallerKeys(const std::string& setup_folder) {
  UninstallerKeys k;
  if (setup_folder.empty()) return k;
  std::string ini = setup_folder;
  if (ini.back() != '/' && ini.back() != '\\') ini += platform::kPathSeparator;
  ini += "setup.ini";
  setup::SetupDescription description;
  if (!setup::ReadSetupDescription(ini, description)) return k;
  k.have_setup_ini = true;
  k.prog_name = description.ProgTitle;
  k.version = description.ProgVersion;
  k.mutex_string = description.MutexString;
  k.no_uninstall = description.NoUninstall != 0;
  // The installer has no use for NoDelAll: only the uninstaller reads it.
  settings::SettingsFile file;
  file.Open(ini, settings::Access::kRead);
  file.SelectGroup(setup::ini::kTask);
  k.no_del_all = file.ReadNumber(setup::ini::kNoDelAll, 0) & 0xFF;
  return k;
}

bool IsUninstallerName(const std::string& name, const char* which) { return text::Upper(name) == text::Upper(which); }

// Puts the uninstaller into the product's entries as uninstall.exe (unless the product has its
// own) and writes uninstall.dat, the publisher's completed or a new one, into `dat_path`: group
// Settings with the keys of setup.ini the publisher did not write, group Files with every file
// of the product that it does not list yet.
bool AddUninstaller(std::vector<SourceEntry>& entries, const std::string& uninstaller, const UninstallerKeys& keys,
                    const std::string& dat_path, std::string& error) {
  // The publisher's uninstall.dat by its index: adding the uninstaller may move the entries.
  constexpr size_t kNone = ~size_t(0);
  size_t dat = kNone;
  bool own_uninstaller = false;
  platform::FileTime newest;
  for (size_t i = 0; i < entries.size(); ++i) {
    const SourceEntry& e = entries[i];
    if (IsUninstallerName(e.name, records::kUninstallDataFile)) dat = i;
    if (IsUninstallerName(e.name, records::kUninstallerFile)) own_uninstaller = true;
    if (e.written.Value() > newest.Value()) newest = e.written;
  }
  if (own_uninstaller) {
    Report(0, "note: the product brings its own uninstall.exe; it stays, and " + uninstaller + " is left out");
  } else {
    SourceEntry e;
    e.name = records::kUninstallerFile;
    e.path = uninstaller;
    platform::FileInfo info;
    if (!platform::ReadFileInfo(uninstaller, info)) {
      error = uninstaller + ": cannot read the uninstaller";
      return false;
    }
    e.size = info.size;
    e.created = info.created;
    e.written = info.written;
    entries.push_back(e);
  }
  if (dat != kNone && !platform::CopyFileReplacing(entries[dat].path, dat_path)) {
    error = entries[dat].path + ": cannot read it";
    return false;
  }
  if (dat == kNone) platform::DeleteOneFile(dat_path);
  settings::SettingsFile file;
  file.Open(dat_path);
  const std::string kMissing = "\x01missing";
  file.SelectGroup(records::dat::kSettings);
  if (keys.have_setup_ini) {
    const std::pair<const char*, std::string> settings[] = {{records::dat::kProgName, keys.prog_name},
                                                            {records::dat::kVersion, keys.version},
                                                            {records::dat::kMutexString, keys.mutex_string},
                                                            {records::dat::kNoDelAll, text::FromInt(keys.no_del_all)}};
    for (const auto& s : settings)
      if (file.ReadString(s.first, kMissing) == kMissing) file.WriteString(s.first, s.second);
  }
  // The files the publisher listed keep their numbers; the others follow the highest number.
  std::vector<std::string> listed;
  int highest = 0;
  for (const records::ListedFile& f : records::ReadFileList(file)) {
    highest = f.number;
    listed.push_back(text::Upper(f.name));
  }
  file.SelectGroup(records::dat::kFiles);
  for (const SourceEntry& e : entries) {
    if (e.is_folder || IsUninstallerName(e.name, records::kUninstallDataFile) ||
        IsUninstallerName(e.name, records::kUninstallerFile))
      continue;
    bool found = false;
    for (const std::string& l : listed) found = found || l == text::Upper(e.name);
    if (!found) file.WriteString(records::FileKey(++highest), e.name);
  }
  file.Close();
  platform::FileInfo info;
  if (!platform::ReadFileInfo(dat_path, info)) {
    error = dat_path + ": cannot write uninstall.dat";
    return false;
  }
  if (dat == kNone) {
    SourceEntry e;
    e.name = records::kUninstallDataFile;
    // The times of the newest file: the same folders give the same package.
    e.created = e.written = newest;
    entries.push_back(e);
    dat = entries.size() - 1;
  }
  entries[dat].path = dat_path;
  entries[dat].size = info.size;
  return SortEntries(entries, error);
}

// The name the installer looks for in split mode: ".pkj" in place of every ".exe".
bool SplitPackagePath(const std::string& setup_path, std::string& pkj, std::string& error) {
  std::string folder = text::FolderPart(setup_path), name = setup_path.substr(folder.size());
  if (name.find(".exe") == std::string::npos) {
    error = setup_path + ": a split setup program needs \".exe\" in its name (lower case): the installer finds "
            "its product package by putting \".pkj\" in its place";
    return false;
  }
  pkj = folder + package::SplitPackageName(name);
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

int RunProduct(const Arguments& args, const std::string& builder_path) {
  BuildArguments b;
  std::string error, uninstaller;
  if (!ParseBuildArguments(args, false, b, error)) return Report(2, error + " (see --help)");
  std::vector<SourceEntry> entries;
  if (!OutputOutside(b.output, {b.folder}, error)) return Report(2, error);
  if (!FindUninstaller(b, builder_path, uninstaller, error)) return Report(1, error);
  if (!CollectTree(b.folder, entries, error)) return Report(1, error);
  const std::string dat_path = b.output + ".uninstall.tmp";
  if (!uninstaller.empty() && !AddUninstaller(entries, uninstaller, UninstallerKeys(), dat_path, error)) {
    platform::DeleteOneFile(dat_path);
    return Report(1, error);
  }
  const bool ok = WriteOutput(b.output, "", entries, b.level, error);
  platform::DeleteOneFile(dat_path);
  return ok ? 0 : Report(1, error);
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

  std::string uninstaller;
  if (!FindUninstaller(b, builder_path, uninstaller, error)) return Report(1, error);
  const UninstallerKeys keys = ReadUninstallerKeys(b.folder);
  if (!uninstaller.empty() && keys.no_uninstall) {
    Report(0, "note: setup.ini says NoUninstall=1 in [Task]: the product gets no uninstaller");
    uninstaller.clear();
  }
  const std::string dat_path = b.output + ".uninstall.tmp";
  if (!uninstaller.empty() && !AddUninstaller(product, uninstaller, keys, dat_path, error)) {
    platform::DeleteOneFile(dat_path);
    return Report(1, error);
  }
  for (const SourceEntry& e : entries) {
    if (!b.split && e.name == package::kProductPackageEntry)
      return Report(1, e.path + ": the setup folder must not hold a file named setup.pck; the product goes there");
  }
  const std::string product_path = b.split ? pkj : b.output + ".product.tmp";
  const bool product_written = WriteOutput(product_path, "", product, b.level, error);
  platform::DeleteOneFile(dat_path);
  if (!product_written) return Report(1, error);
  if (!b.split) {
    // The product package goes in as it is: its entries are compressed already, and a setup
    // never has to decode it in one piece. Its times are the newest of its files', so that
    // the same trees give the same setup program.
    SourceEntry e;
    e.name = package::kProductPackageEntry;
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
