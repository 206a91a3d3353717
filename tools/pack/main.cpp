// korrivant-pack: builds packages and setup programs, and lists, verifies and extracts them.
#include <cstdio>
#include <cstring>
#include <string>

#include "package/package.h"
#include "platform/file.h"

namespace {

const char kUsage[] =
    "korrivant-pack - builds and inspects Korrivant setup packages\n"
    "\n"
    "Usage:\n"
    "  korrivant-pack list FILE\n"
    "      Prints one line per entry of the package at the end of FILE (a package file or a\n"
    "      setup program): kind (D folder, F file, or the kind number), size, stored size,\n"
    "      last-write time (UTC), name, separated by tabs.\n"
    "  korrivant-pack --help\n"
    "      Shows this text.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file is no package or is damaged, 2 on a usage error.\n";

// Converts a FILETIME (100 ns since 1601-01-01 UTC) to "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatFileTime(const platform::FileTime& time) {
  int64_t seconds = static_cast<int64_t>(time.Value() / 10000000u) - 11644473600LL;
  int64_t days = seconds / 86400, rest = seconds % 86400;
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

int List(const std::string& path) {
  package::Package pkg;
  if (!package::OpenPackage(pkg, path, nullptr)) {
    const char* reason = platform::GetPathKind(path) == platform::PathKind::Missing ? "file not found"
                         : platform::GetPathKind(path) == platform::PathKind::Folder
                             ? "is a folder"
                             : "no package found, or its directory is damaged";
    fprintf(stderr, "korrivant-pack: %s: %s\n", path.c_str(), reason);
    return 1;
  }
  for (const package::PackageEntry& e : pkg.entries) {
    std::string kind = e.kind == package::kFolderEntry ? "D"
                       : e.kind == package::kFileEntry ? "F"
                                                       : std::to_string(e.kind);
    printf("%s\t%d\t%d\t%s\t%s\n", kind.c_str(), e.size, e.stored_size, FormatFileTime(e.written).c_str(),
           e.name.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (!strcmp(argv[1], "--help") || !strcmp(argv[1], "-h") || !strcmp(argv[1], "help"))) {
    fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 3 && !strcmp(argv[1], "list")) return List(argv[2]);
  fputs(kUsage, stderr);
  return 2;
}
