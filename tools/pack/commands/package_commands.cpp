// `list`, `verify` and `extract`: reading packages (or setup programs) the way the installer
// reads them, without trusting them.
#include <cstdio>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "package/block.h"
#include "platform/buffer.h"
#include "package/extract.h"
#include "package/package.h"
#include "platform/file.h"

namespace pack {
namespace {

// Converts a FILETIME (100 ns since 1601-01-01 UTC) to "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatFileTime(const platform::FileTime& time) {
  // FILETIME counts 10^7 ticks per second, and 11644473600 seconds lie between 1601 and 1970. For
  // example 116444736000000000 ticks gives 0 seconds, which is 1970-01-01T00:00:00Z.
  int64_t seconds = static_cast<int64_t>(time.Value() / 10000000u) - 11644473600LL;
  int64_t days = seconds / 86400, rest = seconds % 86400;
  // Rounds toward the earlier day for times before 1970: -1 second gives days -1 and rest 86399,
  // which is 1969-12-31T23:59:59Z.
  if (rest < 0) { rest += 86400; days -= 1; }
  // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
  int64_t z = days + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400, doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char out[48];
  snprintf(out, sizeof out, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(y),
           static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(rest / 3600),
           static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return out;
}

// Why OpenPackage did not open the file, in the publisher's words.
std::string OpenFailure(package::OpenResult result, const std::string& path) {
  // kOpened maps to "" and is never asked for, because Open returns before calling this.
  switch (result) {
    case package::OpenResult::kOpened: break;
    case package::OpenResult::kNoFile:
      // OpenPackage reports a folder as kNoFile; the path kind lets the message say which case it
      // was.
      return platform::GetPathKind(path) == platform::PathKind::Folder ? "is a folder" : "file not found";
    case package::OpenResult::kUnreadable: return "cannot read the file";
    case package::OpenResult::kNoPackage: return "no package found: the file does not end in a package trailer";
    case package::OpenResult::kDamagedDirectory: return "the package's directory is damaged";
    case package::OpenResult::kNoMemory: return "not enough memory to read the package's directory";
  }
  return "";
}

// Prints the reason with status 1 itself; callers only turn false into exit status 1.
bool Open(package::Package& pkg, const std::string& path) {
  const package::OpenResult result = package::OpenPackage(pkg, path);
  if (result == package::OpenResult::kOpened) return true;
  Report(1, path + ": " + OpenFailure(result, path));
  return false;
}

// Why the stored bytes of a file entry are bad, or "" when they decode to the entry's size.
std::string CheckStored(platform::InputFile& file, int64_t position, const package::PackageEntry& e) {
  platform::Buffer stored;
  if (!stored.Allocate(uint32_t(e.stored_size))) return "not enough memory to read it";
  if (!file.ReadAt(position, stored.data(), uint32_t(e.stored_size))) return "cannot read its stored bytes";
  if (package::IsStoredRaw(e.size, e.stored_size)) return "";
  package::BlockHeader header;
  if (!package::ParseBlockHeader(stored.data(), stored.size(), header)) return "its stored bytes are no block";
  if (header.decoded_size != uint32_t(e.size))
    return "its block holds " + std::to_string(header.decoded_size) + " bytes, the directory says " +
           std::to_string(e.size);
  platform::Buffer decoded;
  if (!decoded.Allocate(uint32_t(e.size) + package::kBlockSlack)) return "not enough memory to decode it";
  if (package::UnpackBlock(stored.data(), stored.size(), decoded.data(), decoded.size()) != uint32_t(e.size))
    return "its block is damaged (it does not decode, or its checksum does not match)";
  return "";
}

}  // namespace

int Report(int status, const std::string& message) {
  fprintf(stderr, "korrivant-pack: %s\n", message.c_str());
  return status;
}

// Reads only the directory, never the data area. It prints one tab-separated line per entry: kind,
// size, stored size, time and name, with unknown kinds shown as their number.
int RunList(const Arguments& args) {
  if (args.size() != 1) return Report(2, "list needs one FILE (see --help)");
  package::Package pkg;
  if (!Open(pkg, args[0])) return 1;
  for (const package::PackageEntry& e : pkg.entries) {
    std::string kind = e.kind == package::kFolderEntry ? "D"
                       : e.kind == package::kFileEntry ? "F"
                                                       : std::to_string(e.kind);
    printf("%s\t%d\t%d\t%s\t%s\n", kind.c_str(), e.size, e.stored_size, FormatFileTime(e.written).c_str(),
           e.name.c_str());
  }
  return 0;
}

int RunVerify(const Arguments& args) {
  if (args.size() != 1) return Report(2, "verify needs one FILE (see --help)");
  const std::string& path = args[0];
  package::Package pkg;
  if (!Open(pkg, path)) return 1;
  platform::InputFile file;
  if (!file.Open(path)) return Report(1, path + ": cannot open the file");

  // The data area is read as the installer reads it: front to back from the data offset.
  int failures = 0, blocks = 0;
  // Entries with bytes lie back to back from data_offset in directory order, so the position of
  // each depends on all the entries before it.
  int64_t position = pkg.data_offset;
  for (const package::PackageEntry& e : pkg.entries) {
    std::string problem;
    // Folders and empty files have no stored bytes and do not move the position.
    bool has_bytes = e.kind == package::kFileEntry && e.size != 0;
    if (e.kind != package::kFileEntry && e.kind != package::kFolderEntry) {
      problem = "unknown kind " + std::to_string(e.kind);
    } else if (!has_bytes) {
      // nothing stored
    } else if (e.size < 0 || e.stored_size < 0 || position + e.stored_size > pkg.data_end) {
      // Nothing after this entry can be located any more.
      printf("FAILED\t%s\t%s\n", e.name.c_str(), "its sizes are impossible or its bytes run past the data area");
      // The count includes this entry along with the failures found so far.
      return Report(1, path + ": " + std::to_string(failures + 1) + " damaged entries; the rest cannot be checked");
    } else {
      // On a mismatch the position still moves on by stored_size. If the bytes are also bad,
      // CheckStored's reason replaces this one, so only one problem is printed per entry.
      if (e.data_offset != position) problem = "its data offset field does not match where its bytes are";
      std::string stored = CheckStored(file, position, e);
      if (!stored.empty()) problem = stored;
      blocks += !package::IsStoredRaw(e.size, e.stored_size);
      position += e.stored_size;
    }
    if (!problem.empty()) {
      ++failures;
      printf("FAILED\t%s\t%s\n", e.name.c_str(), problem.c_str());
    }
  }
  // Checked only when every entry passed. For example, data_end 1000 with the walk ending at 990
  // reports 10 stray bytes.
  if (failures == 0 && position != pkg.data_end) {
    ++failures;
    printf("FAILED\t(data area)\t%lld bytes lie between the last entry and the directory\n",
           static_cast<long long>(pkg.data_end - position));
  }
  if (failures) return Report(1, path + ": damaged entries: " + std::to_string(failures));
  printf("%s: %zu entries, %d compressed: every block decodes and matches its checksum\n", path.c_str(),
         pkg.entries.size(), blocks);
  return 0;
}

int RunExtract(const Arguments& args) {
  if (args.size() != 2) return Report(2, "extract needs FILE and DIR (see --help)");
  package::Package pkg;
  if (!Open(pkg, args[0])) return 1;
  const std::string target = package::TargetFolder(args[1]);
  package::CreateFolderPath(target);
  // The target is checked through NativePath after creation; CreateFolderPath's own result is not
  // used.
  if (platform::GetPathKind(package::NativePath(target)) != platform::PathKind::Folder)
    return Report(1, args[1] + ": cannot create the folder");

  package::ExtractHooks hooks;
  // Prints each skipped name as it happens; the exit status comes from report.unsafe_names after
  // extraction.
  hooks.unsafe_name = [](void*, const package::PackageEntry& e) {
    Report(1, "skipped \"" + e.name + "\": the name would leave the target folder or is one Windows cannot hold");
  };
  package::ExtractReport report;
  package::ExtractAll(pkg, target, "", hooks, &report);
  int status = 0;
  if (report.damaged) {
    // damaged_entry is an index into pkg.entries and is read only when damaged is set.
    status = Report(1, args[0] + ": the package is damaged at entry \"" + pkg.entries[report.damaged_entry].name +
                           "\"; it and the entries after it were not extracted");
  }
  // Each check may overwrite status, but every one sets it to 1, so any problem gives exit status
  // 1 and every message is printed.
  if (report.bad_blocks) status = Report(1, args[0] + ": " + std::to_string(report.bad_blocks) +
                                                " damaged blocks were written as they decoded");
  if (report.unwritten_files) status = Report(1, std::to_string(report.unwritten_files) + " files could not be written");
  if (report.unsafe_names) status = 1;
  return status;
}

}  // namespace pack
