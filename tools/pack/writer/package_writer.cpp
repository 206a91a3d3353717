// The package writer. Workers prepare entries (read, encode, check the block by decoding it)
// in directory order, at most a few ahead of the writer; the writer appends their stored bytes
// in that order, so the output is the same whatever the timing and the number of cores.
#include "writer/package_writer.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#include "encoder/block_encoder.h"
#include "package/block.h"
#include "package/format.h"
#include "writer/progress.h"

namespace pack {
namespace {

// The result of preparing one entry, filled by a worker and taken over by the writer; `ready` is
// set only under the mutex, after the rest is moved in.
struct Prepared {
  bool ready = false;
  std::string error;               // empty when prepared well
  int64_t size = 0;                // the file's size as read
  bool copy_from_file = false;     // stored raw, copied by the writer in chunks
  std::vector<uint8_t> stored;     // the stored bytes otherwise
};

// Opens `path` into `file` and sets `size`. Files of kMaxPackageBytes or more are refused here, so
// the later int32_t casts of the size cannot overflow.
bool FileSize(const std::string& path, platform::InputFile& file, int64_t& size, std::string& error) {
  if (!file.Open(path)) {
    error = path + ": cannot open the file";
    return false;
  }
  size = file.Size();
  if (size < 0) {
    error = path + ": cannot read the file's size";
    return false;
  }
  if (size >= package::kMaxPackageBytes) {
    error = path + ": the file is 2 GiB or larger; package entries must stay below 2 GiB";
    return false;
  }
  return true;
}

// True when `block` decodes to exactly `data`: a block that would not is never shipped.
bool DecodesBack(const std::vector<uint8_t>& block, const std::vector<uint8_t>& data) {
  // The buffer is larger than `data` by kBlockSlack for the decoder. The check passes only when
  // the decoded length is exactly `data.size()` and every byte matches.
  std::vector<uint8_t> check(data.size() + package::kBlockSlack);
  uint32_t got = package::UnpackBlock(block.data(), uint32_t(block.size()), check.data(), uint32_t(check.size()));
  return got == data.size() && std::equal(data.begin(), data.end(), check.begin());
}

// Folders return at once with size 0 and no stored bytes, so the writer writes nothing for them.
void Prepare(const SourceEntry& entry, int level, Prepared& job) {
  if (entry.is_folder) return;
  platform::InputFile file;
  if (!FileSize(entry.path, file, job.size, job.error)) return;
  // Raw entries and empty files are not read into memory here; the writer copies them from disk in
  // chunks.
  if (level == 0 || entry.store_raw || job.size == 0) {
    job.copy_from_file = true;
    return;
  }
  try {
    std::vector<uint8_t> data(size_t(job.size));
    if (!file.Read(data.data(), uint32_t(job.size))) {
      job.error = entry.path + ": cannot read the file";
      return;
    }
    std::vector<uint8_t> block = EncodeBlock(data.data(), data.size(), level);
    if (!DecodesBack(block, data)) {
      job.error = entry.path + ": internal error: the encoded block does not decode to the file's contents";
      return;
    }
    // The block is kept only when it is strictly smaller. A stored size equal to the file's size
    // therefore always means raw bytes.
    job.stored = block.size() < data.size() ? std::move(block) : std::move(data);
  } catch (const std::bad_alloc&) {
    job.error = entry.path + ": not enough memory to compress the file";
  }
}

// Opens the file a second time; its size must still match what Prepare saw, or the recorded size
// would be wrong. For example, 2.5 chunks are copied as a full chunk, a full chunk and a half
// chunk, with progress updated after each.
bool CopyFile(platform::OutputFile& out, const std::string& path, int64_t size, Progress& progress,
              std::string& error) {
  platform::InputFile file;
  if (!file.Open(path)) {
    error = path + ": cannot open the file";
    return false;
  }
  if (file.Size() != size) {
    error = path + ": the file changed while the package was written";
    return false;
  }
  std::vector<uint8_t> chunk(package::kCopyChunk);
  for (int64_t done = 0; done < size;) {
    uint32_t n = uint32_t(std::min<int64_t>(package::kCopyChunk, size - done));
    if (!file.Read(chunk.data(), n)) {
      error = path + ": cannot read the file";
      return false;
    }
    if (!out.Write(chunk.data(), n)) {
      error = "cannot write the output (disk full?)";
      return false;
    }
    done += n;
    progress.Add(n);
    progress.Show();
  }
  return true;
}

}  // namespace

// The directory is the entry count followed by one record for each entry.
std::vector<uint8_t> DirectoryAndTrailer(const std::vector<package::PackageEntry>& entries, int32_t data_offset,
                                         int level) {
  std::vector<uint8_t> directory(package::kDirectoryCountSize);
  package::Store32(directory.data(), uint32_t(entries.size()));
  for (const package::PackageEntry& e : entries) package::AppendEntryRecord(e, directory);
  std::vector<uint8_t> stored = directory;
  // The block replaces the raw directory only when it is both smaller and decodes back to it.
  if (level > 0) {
    std::vector<uint8_t> block = EncodeBlock(directory.data(), directory.size(), level);
    // Equal sizes would read as a raw directory (IsStoredRaw): a block must be strictly smaller.
    if (block.size() < directory.size() && DecodesBack(block, directory)) stored = std::move(block);
  }
  package::Trailer trailer;
  // The trailer goes after the stored directory and holds both sizes, so a reader can tell a block
  // from a raw directory.
  trailer.directory_size = int32_t(directory.size());
  trailer.directory_stored_size = int32_t(stored.size());
  trailer.data_offset = data_offset;
  const size_t at = stored.size();
  stored.resize(at + package::kTrailerSize);
  package::WriteTrailer(trailer, stored.data() + at);
  return stored;
}

bool WritePackage(platform::OutputFile& out, int64_t prefix_size, const std::vector<SourceEntry>& entries,
                  const WriteOptions& options, std::string& error) {
  // Every data offset starts at or above `prefix_size`, so the prefix alone must already fit below
  // the limit.
  if (prefix_size >= package::kMaxPackageBytes) {
    error = "the setup program would be 2 GiB or larger";
    return false;
  }
  // The total uses the sizes from collection time; it only scales the progress line.
  int64_t total = 0;
  for (const SourceEntry& e : entries) total += e.size;
  Progress progress("packing", total, options.progress && StderrIsTerminal());

  const size_t n = entries.size();
  std::vector<Prepared> jobs(n);
  // std::thread::hardware_concurrency may return 0, so at least one thread is used.
  unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  // A 32-bit builder has 2 GiB of address space for all its encoders' windows and buffers.
  if (sizeof(void*) < 8) threads = std::min(threads, 4u);
  // A worker takes entry k only while k < written + ahead. With 4 threads, at most 8 entries are
  // being prepared or waiting beyond the last one written.
  const size_t ahead = 2 * size_t(threads);  // bounds the memory held by prepared entries
  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0, written = 0;
  bool stop = false;

  auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      // Workers wake on each change of `written`, on `stop`, and when the entries run out.
      changed.wait(lock, [&] { return stop || next >= n || next < written + ahead; });
      if (stop || next >= n) return;
      size_t k = next++;
      lock.unlock();
      Prepared job;
      Prepare(entries[k], options.level, job);
      // Raw entries count toward progress in CopyFile as they are copied; the others count here,
      // once encoded.
      if (!job.copy_from_file) progress.Add(job.size);
      lock.lock();
      jobs[k] = std::move(job);
      jobs[k].ready = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);

  std::vector<package::PackageEntry> records;
  int64_t position = prefix_size;
  bool ok = true;
  // Entries are written strictly in index order, whatever order the workers finish in, so the
  // output does not depend on timing.
  for (size_t k = 0; k < n && ok; ++k) {
    Prepared job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      while (!jobs[k].ready) {
        // The wait times out every 250 ms so the progress line keeps moving while a large entry is
        // still being encoded.
        changed.wait_for(lock, std::chrono::milliseconds(250));
        progress.Show();
      }
      job = std::move(jobs[k]);
    }
    const SourceEntry& e = entries[k];
    int64_t stored_size = job.copy_from_file ? job.size : int64_t(job.stored.size());
    if (!job.error.empty()) {
      error = job.error;
      ok = false;
    } else if (position + stored_size >= package::kMaxPackageBytes) {
      error = e.path + ": the package would be 2 GiB or larger";
      ok = false;
    } else if (job.copy_from_file) {
      ok = CopyFile(out, e.path, job.size, progress, error);
    } else if (!job.stored.empty() && !out.Write(job.stored.data(), uint32_t(job.stored.size()))) {
      error = "cannot write the output (disk full?)";
      ok = false;
    }
    if (ok) {
      package::PackageEntry record;
      record.name = e.name;
      record.kind = e.is_folder ? package::kFolderEntry : package::kFileEntry;
      record.size = int32_t(job.size);
      record.stored_size = int32_t(stored_size);
      record.data_offset = int32_t(position);
      record.created = e.created;
      record.written = e.written;
      records.push_back(record);
      position += stored_size;
    }
    // Counting the entry as written lets workers take further entries; on failure, `stop` makes
    // every worker return, so the joins below end.
    std::lock_guard<std::mutex> lock(mutex);
    ++written;
    if (!ok) stop = true;
    changed.notify_all();
  }
  for (std::thread& t : pool) t.join();
  progress.Finish();
  if (!ok) return false;

  // The data offset stored in the trailer is the prefix size, where the first entry's bytes begin.
  std::vector<uint8_t> tail = DirectoryAndTrailer(records, int32_t(prefix_size), options.level);
  if (position + int64_t(tail.size()) > package::kMaxPackageBytes) {
    error = "the package would be 2 GiB or larger";
    return false;
  }
  if (!out.Write(tail.data(), uint32_t(tail.size()))) {
    error = "cannot write the output (disk full?)";
    return false;
  }
  return true;
}

}  // namespace pack
