// Codec benchmark: our block encoder at levels 1, 5 and 9 beside zlib -9 and xz -9 on the same
// files, in one run and on one core: sizes, ratios to zlib -9, and compress and decompress speed
// (ours through UnpackBlock, zlib through inflate, xz through its buffer decoder).
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "encoder/block_encoder.h"
#include "package/block.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One input file and the group it is counted under; main adds each sample to its own group's table
// and to "all".
struct Sample {
  std::string group;
  std::string path;
  Bytes data;
};

// Reads the whole file as bytes; a path that cannot be opened gives an empty vector, not an error.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns the regular files in `folder` whose names end in `suffix`, sorted so the sample set is
// the same from run to run whatever order readdir gives. An empty suffix matches every name, and
// "." and ".." drop out because they are not regular files. A folder that cannot be opened gives
// an empty list.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> out;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    struct stat st;
    std::string path = folder + "/" + name;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(path);
  }
  closedir(dir);
  std::sort(out.begin(), out.end());
  return out;
}

// Files spread evenly over the sorted list, so that the sample holds about `budget` bytes.
void AddSpread(std::vector<Sample>& samples, const std::string& group, const std::vector<std::string>& files,
               size_t budget) {
  // Files larger than an eighth of the budget are left out: one of them would be half the sample.
  std::vector<std::string> chosen;
  size_t total = 0;
  for (const std::string& f : files) {
    struct stat st;
    if (stat(f.c_str(), &st) != 0 || size_t(st.st_size) > budget / 8) continue;
    chosen.push_back(f);
    total += size_t(st.st_size);
  }
  // If no file is small enough, or every chosen file is empty, no sample is added.
  if (chosen.empty() || total == 0) return;
  // Example: a 20 MiB budget and 60 MiB of chosen files give step 3, so chosen[0], [3], [6] and so
  // on are read until 20 MiB is taken. When less than the budget is on offer, step stays 1 and
  // every chosen file is read.
  const double step = std::max(1.0, double(total) / double(budget));
  size_t taken = 0;
  // The budget is checked before each read, so the last file taken can pass it by up to one file,
  // which is at most an eighth of the budget by its stat size.
  for (double at = 0; size_t(at) < chosen.size() && taken < budget; at += step) {
    Bytes data = ReadFile(chosen[size_t(at)]);
    // A file that reads empty is skipped and does not count against the budget.
    if (data.empty()) continue;
    taken += data.size();
    samples.push_back({group, chosen[size_t(at)], std::move(data)});
  }
}

std::vector<Sample> DefaultSamples() {
  std::vector<Sample> samples;
  std::vector<std::string> dlls = ListFiles("/usr/lib/i386-linux-gnu/wine/i386-windows", ".dll");
  if (dlls.empty()) dlls = ListFiles("/usr/lib/wine/i386-windows", ".dll");
  AddSpread(samples, "pe-dll", dlls, 20u << 20);
  std::vector<std::string> texts = ListFiles("/usr/share/common-licenses", "");
  AddSpread(samples, "text", texts, 1u << 20);
  std::vector<std::string> docs;
  DIR* dir = opendir("/usr/share/doc");
  // If /usr/share/doc is missing, the condition is null at once and the loop body never runs.
  // Names starting with a dot, including "." and "..", are skipped.
  while (dirent* e = dir ? readdir(dir) : nullptr) {
    std::string copyright = std::string("/usr/share/doc/") + e->d_name + "/copyright";
    struct stat st;
    if (e->d_name[0] != '.' && stat(copyright.c_str(), &st) == 0 && S_ISREG(st.st_mode)) docs.push_back(copyright);
  }
  if (dir) closedir(dir);
  std::sort(docs.begin(), docs.end());
  AddSpread(samples, "text", docs, 2u << 20);
  return samples;
}

// Compressed size and CPU seconds; main sums these over the samples of each group.
struct Result {
  size_t compressed = 0;
  double compress_seconds = 0;
  double decompress_seconds = 0;
};

// CPU time of this thread: per-core speed, unaffected by other work on the machine.
double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU seconds spent in one call of f.
template <typename F> double Seconds(F f) {
  double start = ThreadSeconds();
  f();
  return ThreadSeconds() - start;
}

// Runs `decode` often enough to measure at least 0.2 s and returns the time of one run.
double DecodeSeconds(const std::function<void()>& decode) {
  // The first run is timed only to choose the repeat count, and it also serves as a warm-up.
  // Example: 0.01 s gives 21 repeats and 0.3 s gives 1. A run too short to measure counts as 1e-6
  // s and gives 200001.
  double one = Seconds(decode);
  int repeats = one > 0.2 ? 1 : int(0.2 / std::max(one, 1e-6)) + 1;
  return Seconds([&] {
           for (int i = 0; i < repeats; ++i) decode();
         }) / repeats;
}

// Reports the sample's path and ends the whole benchmark with exit code 1.
[[noreturn]] void Fail(const std::string& what, const Sample& s) {
  fprintf(stderr, "codec_bench: %s: %s\n", s.path.c_str(), what.c_str());
  exit(1);
}

Result Ours(const Sample& s, int level) {
  Result r;
  Bytes block;
  r.compress_seconds = Seconds([&] { block = pack::EncodeBlock(s.data.data(), s.data.size(), level); });
  r.compressed = std::min(block.size(), s.data.size());  // a package stores raw what does not shrink
  // The output buffer is kBlockSlack bytes longer than the original, and UnpackBlock is given that
  // full length.
  Bytes out(s.data.size() + package::kBlockSlack);
  uint32_t got = 0;
  r.decompress_seconds = DecodeSeconds(
      [&] { got = package::UnpackBlock(block.data(), uint32_t(block.size()), out.data(), uint32_t(out.size())); });
  // The round trip holds only when UnpackBlock reports exactly the original length and those bytes
  // match.
  if (got != s.data.size() || memcmp(out.data(), s.data.data(), s.data.size()) != 0)
    Fail("level " + std::to_string(level) + " does not round-trip", s);
  return r;
}

Result Zlib(const Sample& s) {
  Result r;
  // size goes in as the bound, and compress2 replaces it with the compressed length. Both the
  // result and uncompress then use that length.
  uLongf size = compressBound(uLong(s.data.size()));
  Bytes packed(size);
  r.compress_seconds = Seconds([&] { compress2(packed.data(), &size, s.data.data(), uLong(s.data.size()), 9); });
  r.compressed = size;
  Bytes out(s.data.size());
  r.decompress_seconds = DecodeSeconds([&] {
    // out_size is reset on every repeat because uncompress overwrites it with the decoded length.
    uLongf out_size = uLongf(out.size());
    uncompress(out.data(), &out_size, packed.data(), size);
  });
  if (out != s.data) Fail("zlib does not round-trip", s);
  return r;
}

Result Xz(const Sample& s) {
  Result r;
  Bytes packed(lzma_stream_buffer_bound(s.data.size()));
  // The encoder's output position starts at 0 and ends as the compressed length.
  size_t size = 0;
  r.compress_seconds = Seconds([&] {
    if (lzma_easy_buffer_encode(9, LZMA_CHECK_CRC32, nullptr, s.data.data(), s.data.size(), packed.data(), &size,
                                packed.size()) != LZMA_OK)
      Fail("xz cannot compress", s);
  });
  r.compressed = size;
  Bytes out(s.data.size());
  r.decompress_seconds = DecodeSeconds([&] {
    // No memory limit and no decoder flags. A failed decode clears out, so the comparison below
    // fails and Fail names the sample.
    uint64_t memlimit = UINT64_MAX;
    size_t in_pos = 0, out_pos = 0;
    if (lzma_stream_buffer_decode(&memlimit, 0, nullptr, packed.data(), &in_pos, size, out.data(), &out_pos,
                                  out.size()) != LZMA_OK)
      out.clear();
  });
  if (out != s.data) Fail("xz does not round-trip", s);
  return r;
}

struct Row {
  std::string name;
  Result total;
};

void PrintGroup(const std::string& group, size_t input, const std::vector<Row>& rows) {
  // zlib -9 is second to last in every row list, following the names order in main, so it is the
  // reference for both the size and decode-speed ratios. Example: a row of 900000 bytes beside
  // zlib's 1000000 shows 0.900, and "dec vs zlib" above 1 means faster decoding than zlib.
  const Result& zlib = rows[rows.size() - 2].total;
  printf("\n%s: %.2f MB in\n", group.c_str(), input / 1e6);
  printf("%-10s %12s %9s %10s %12s %10s %12s\n", "codec", "bytes", "in/out", "vs zlib-9", "compress", "decompress",
         "dec vs zlib");
  for (const Row& r : rows) {
    printf("%-10s %12zu %9.3f %10.3f %9.2f MB/s %7.1f MB/s %12.2f\n", r.name.c_str(), r.total.compressed,
           double(r.total.compressed) / input, double(r.total.compressed) / zlib.compressed,
           input / 1e6 / r.total.compress_seconds, input / 1e6 / r.total.decompress_seconds,
           zlib.decompress_seconds / r.total.decompress_seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Sample> samples;
  // --list prints the default files, one path a line, for benchmarks that use the same product.
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const Sample& s : DefaultSamples()) printf("%s\t%s\n", s.group.c_str(), s.path.c_str());
    return 0;
  }
  // Files named on the command line form one group, "files"; the default samples are used only
  // when none are given.
  for (int i = 1; i < argc; ++i) samples.push_back({"files", argv[i], ReadFile(argv[i])});
  if (samples.empty()) samples = DefaultSamples();
  if (samples.empty()) {
    fprintf(stderr, "codec_bench: no input files (give some on the command line)\n");
    return 2;
  }
  // This order must match results[] below and PrintGroup's use of the second-to-last row as zlib
  // -9.
  const char* names[] = {"ours -1", "ours -5", "ours -9", "zlib -9", "xz -9"};
  std::vector<std::string> groups;
  // Groups are kept in order of first appearance, then "all" is added, which takes every sample.
  for (const Sample& s : samples)
    if (std::find(groups.begin(), groups.end(), s.group) == groups.end()) groups.push_back(s.group);
  groups.push_back("all");
  std::vector<std::vector<Row>> table(groups.size());
  std::vector<size_t> inputs(groups.size(), 0);
  for (auto& rows : table)
    for (const char* n : names) rows.push_back({n, {}});

  for (const Sample& s : samples) {
    // Every codec runs once per sample. A round-trip failure ends the program before anything is
    // printed.
    Result results[] = {Ours(s, 1), Ours(s, 5), Ours(s, 9), Zlib(s), Xz(s)};
    for (size_t g = 0; g < groups.size(); ++g) {
      // Each sample adds to its own group and to "all", so "all" sums every group.
      if (groups[g] != s.group && groups[g] != "all") continue;
      inputs[g] += s.data.size();
      for (size_t c = 0; c < 5; ++c) {
        table[g][c].total.compressed += results[c].compressed;
        table[g][c].total.compress_seconds += results[c].compress_seconds;
        table[g][c].total.decompress_seconds += results[c].decompress_seconds;
      }
    }
  }
  printf("%zu files, one thread, speeds in CPU time. in/out: compressed over original size; vs zlib-9:\n"
         "compressed size over zlib -9's; ours counts an entry that does not shrink at its raw size.\n",
         samples.size());
  for (size_t g = 0; g < groups.size(); ++g) PrintGroup(groups[g], inputs[g], table[g]);
  return 0;
}
