// Extraction of a package's entries to disk; see extract.h. The data area is read once, front to
// back: every file entry with stored bytes advances the position whether it is written or not.
#include "package/extract.h"

#include "package/block.h"
#include "platform/buffer.h"
#include "platform/log.h"
#include "text/text.h"

namespace package {

// The count comes from text::ListCount, and IsKeptExtension uses it as the upper bound of its item
// loop.
int KeepListCount(const std::string& keep_list) { return text::ListCount(keep_list); }

// Items are numbered from 1, as text::ListItem takes them. The loop returns at the first item
// equal to `extension`, so a duplicated item changes nothing.
bool IsKeptExtension(const std::string& keep_list, const std::string& extension) {
  int count = KeepListCount(keep_list);
  for (int i = 1; i <= count; ++i)
    if (text::ListItem(keep_list, i) == extension) return true;
  return false;
}

// Only the last part of the name is searched, and rfind takes the last dot. "docs\a.tar.gz" gives
// "gz", "readme" gives "", and "x." also gives "" because substr starts at the end.
std::string EntryExtension(const std::string& name) {
  const std::string last_part = text::FileNamePart(name);
  const size_t dot = last_part.rfind('.');
  return dot == std::string::npos ? std::string() : last_part.substr(dot + 1);
}

// The loop runs while start <= size, so the part after the last separator is checked too. For
// "a\b" it checks "a" and then "b"; start then becomes size + 1 and the loop ends. Two adjacent
// separators produce an empty part that is checked like any other.
bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
  if (name.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    const std::string level = name.substr(start, end - start);
    if (text::EndsInDotOrBlank(level) || text::IsDeviceName(level)) return false;
    start = end + 1;
  }
  return true;
}

// "out" becomes "out\". On POSIX, "/tmp/x" becomes "\tmp\x\", so CreateFolderPath later sees "\"
// at every level.
std::string TargetFolder(const std::string& target) {
  std::string folder = target;
  if (platform::kPathSeparator != '\\') folder = text::ReplaceAll(folder, "/", "\\");
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

std::string NativePath(const std::string& path) {
  if (platform::kPathSeparator == '\\') return path;
  return text::ReplaceAll(path, "\\", std::string(1, platform::kPathSeparator));
}

// Every prefix that ends in "\" is one level. "C:\A\B" tests "C:\" and "C:\A\", so its last part
// is never created. Levels that already exist are skipped. The hook is called only when
// CreateOneFolder reports success, and it gets the level with its "\".
void CreateFolderPath(const std::string& path, const ExtractHooks* hooks) {
  if (platform::GetPathKind(NativePath(path)) == platform::PathKind::Folder) return;
  for (size_t length = 1; length <= path.size(); ++length) {
    if (path[length - 1] != '\\') continue;
    const std::string level = path.substr(0, length);
    if (platform::GetPathKind(NativePath(level)) == platform::PathKind::Folder) continue;
    const bool created = platform::CreateOneFolder(NativePath(text::WithoutTrailingSeparators(level)));
    if (created && hooks && hooks->folder_created) hooks->folder_created(hooks->context, level);
  }
}

namespace {

// The stored bytes of the current entry lie inside the data area, from the current position.
bool StoredBytesInStep(const Extraction& run, const PackageEntry& entry) {
  // Negative sizes are refused before the addition. The sum is done in int64, so two int32 sizes
  // cannot overflow it.
  if (entry.size < 0 || entry.stored_size < 0) return false;
  return run.position + entry.stored_size <= run.data_end;
}

// Callers stop reading after this, so damaged_entry is the last entry looked at.
void MarkDamaged(Extraction& run) {
  run.report.damaged = true;
  run.report.damaged_entry = run.package->current;
}

// Passes over the current entry's stored bytes without reading them.
void Consume(Extraction& run, const PackageEntry& entry) { run.position += entry.stored_size; }

// The read is made at the explicit position, and the position moves only when the read succeeds.
bool ReadStored(Extraction& run, uint8_t* into, uint32_t count) {
  if (!run.file.ReadAt(run.position, into, count)) return false;
  run.position += count;
  return true;
}

// A false from before_create vetoes the file with no retry. retry_create allows exactly one
// further attempt.
bool OpenTarget(Extraction& run, platform::OutputFile& out, const std::string& path) {
  if (run.hooks.before_create && !run.hooks.before_create(run.hooks.context, path)) return false;
  if (out.Create(NativePath(path))) return true;
  if (run.hooks.retry_create && run.hooks.retry_create(run.hooks.context, path)) return out.Create(NativePath(path));
  return false;
}

// A raw entry goes to the file in bounded chunks, so that a large file never needs its whole size
// in memory. Returns false when the package could not be read (damage).
bool WriteRaw(Extraction& run, const PackageEntry& entry, const std::string& path) {
  // The caller has checked that stored_size is non-negative, so the cast keeps its value. A 3 MiB
  // entry uses a 1 MiB chunk and three reads. If allocation or creation fails, the bytes are
  // consumed unread so the next entry stays in step.
  uint32_t left = uint32_t(entry.stored_size);
  platform::Buffer chunk;
  platform::OutputFile out;
  if (!chunk.Allocate(left < kCopyChunk ? left : kCopyChunk) || !OpenTarget(run, out, path)) {
    ++run.report.unwritten_files;
    Consume(run, entry);
    return true;
  }
  // After a failed write the loop keeps reading, so the position still reaches the entry's end.
  // The && then skips every later Write.
  bool written = true;
  while (left > 0) {
    uint32_t count = left < chunk.size() ? left : chunk.size();
    if (!ReadStored(run, chunk.data(), count)) return false;
    written = written && out.Write(chunk.data(), count);
    left -= count;
  }
  if (!written) ++run.report.unwritten_files;
  out.SetTimes(entry.created, entry.written);
  out.Close();
  return true;
}

// A block entry is read and decoded in one piece. The block is written whatever the decoder
// says; one that does not decode to the entry's size is counted. Returns false on damage.
bool WriteBlock(Extraction& run, const PackageEntry& entry, const std::string& path) {
  platform::Buffer stored, decoded;
  // The decoded buffer holds size + kBlockSlack bytes, as the UnpackBlock contract asks.
  if (!stored.Allocate(uint32_t(entry.stored_size)) || !decoded.Allocate(uint32_t(entry.size) + kBlockSlack)) {
    ++run.report.unwritten_files;
    Consume(run, entry);
    return true;
  }
  if (!ReadStored(run, stored.data(), stored.size())) return false;
  uint32_t got = UnpackBlock(stored.data(), stored.size(), decoded.data(), decoded.size());
  // On a mismatch the first entry.size bytes of `decoded` are written anyway, whatever the decoder
  // left in them.
  if (got != uint32_t(entry.size)) ++run.report.bad_blocks;
  // The stored bytes are freed before writing, so only the decoded buffer stays in memory while
  // the file is written.
  stored.Release();
  platform::OutputFile out;
  // ReadStored has already advanced the position here, so no Consume is needed.
  if (!OpenTarget(run, out, path)) {
    ++run.report.unwritten_files;
    return true;
  }
  if (!out.Write(decoded.data(), uint32_t(entry.size))) ++run.report.unwritten_files;
  out.SetTimes(entry.created, entry.written);
  out.Close();
  return true;
}

}  // namespace

bool ExtractEntry(Extraction& run, const std::string& target, bool write) {
  const PackageEntry& entry = run.package->entries[run.package->current];
  std::string path = target + entry.name;
  // Entries of size 0 never touch the data area. With `write` they create an empty file.
  if (entry.size == 0) {
    if (!write) return false;
    platform::OutputFile out;
    if (OpenTarget(run, out, path)) {
      out.SetTimes(entry.created, entry.written);
      out.Close();
    } else {
      ++run.report.unwritten_files;
    }
    return true;
  }
  if (!StoredBytesInStep(run, entry)) {
    MarkDamaged(run);
    // On damage the function returns `write`, so a writing call still counts as written. The
    // caller checks report.damaged right afterwards.
    return write;
  }
  if (!write) {
    // Kept and link-blocked files take this path. The stored bytes are skipped in step, and false
    // tells the caller nothing was written.
    Consume(run, entry);
    return false;
  }
  bool in_step =
      IsStoredRaw(entry.size, entry.stored_size) ? WriteRaw(run, entry, path) : WriteBlock(run, entry, path);
  if (!in_step) {
    MarkDamaged(run);
    return true;
  }
  // Progress is reported for unwritten files too, as long as the data area stayed in step.
  if (run.hooks.progress) run.hooks.progress(run.hooks.context, entry);
  return true;
}

bool ExtractAll(Package& package, const std::string& target, const std::string& keep_list, const ExtractHooks& hooks,
                ExtractReport* report) {
  Extraction run;
  run.package = &package;
  run.hooks = hooks;
  bool result = true;
  std::string folder = TargetFolder(target);
  // If the package cannot be opened, the result stays true and the report stays all zero.
  if (run.file.Open(package.path)) {
    run.position = package.data_offset;
    run.data_end = package.data_end;
    // package.current is the loop index. ExtractEntry and MarkDamaged read it through run.package,
    // so it must name the entry being handled.
    for (package.current = 0; package.current < package.entries.size(); ++package.current) {
      const PackageEntry& entry = package.entries[package.current];
      if (entry.kind != kFolderEntry && entry.kind != kFileEntry) continue;
      if (!IsSafeEntryName(entry.name)) {
        platform::Log("entry skipped, its name would leave the folder or Windows cannot hold it: ", entry.name);
        ++run.report.unsafe_names;
        if (hooks.unsafe_name) hooks.unsafe_name(hooks.context, entry);
        // Unsafe file entries still consume their stored bytes, so later entries are read
        // correctly.
        if (entry.kind == kFileEntry && entry.size != 0) {
          if (!StoredBytesInStep(run, entry)) {
            MarkDamaged(run);
            break;
          }
          Consume(run, entry);
        }
        continue;
      }
      // A folder on the entry's way that is a link leads out of the target folder: nothing is
      // created behind it, and a file there counts as not written.
      if (platform::PassesThroughLink(NativePath(folder), NativePath(folder + entry.name))) {
        platform::LogFailure("not written, a folder on its way is a link: ", folder + entry.name);
        if (entry.kind == kFileEntry) {
          // With `write` false, ExtractEntry only consumes the bytes. The file is counted as
          // unwritten, not kept, so `result` is untouched.
          ExtractEntry(run, folder, false);
          if (run.report.damaged) break;
          ++run.report.unwritten_files;
        }
        continue;
      }
      if (entry.kind == kFolderEntry) {
        CreateFolderPath(folder + entry.name, &hooks);
        continue;
      }
      bool is_protected = !keep_list.empty() && IsKeptExtension(keep_list, EntryExtension(entry.name));
      bool written;
      const std::string path = folder + entry.name;
      // A kept extension protects only a file that already exists. A missing one is written
      // normally, and a folder at that path does not count as existing.
      if (is_protected && platform::GetPathKind(NativePath(path)) == platform::PathKind::File) {
        written = ExtractEntry(run, folder, false);
        platform::Log("file kept, its extension is never replaced: ", path);
      } else {
        CreateFolderPath(folder + text::FolderPart(entry.name), &hooks);
        // The existence check runs only when the log is open, because it serves only to choose the
        // log message.
        const bool existed =
            platform::LogIsOpen() && platform::GetPathKind(NativePath(path)) == platform::PathKind::File;
        // A change in unwritten_files across the call is how a creation or write failure is
        // recognised.
        const int unwritten = run.report.unwritten_files;
        written = ExtractEntry(run, folder, true);
        if (run.report.unwritten_files != unwritten)
          platform::LogFailure("file not written: ", path);
        else if (!run.report.damaged)
          platform::Log(existed ? "file replaced: " : "file written: ", path);
      }
      if (run.report.damaged) {
        platform::Log("the package is damaged from this entry on: ", entry.name);
        break;
      }
      // Only the kept case gives false here, since ExtractEntry returns true for every written or
      // failed write.
      if (!written) {
        ++run.report.kept_files;
        result = false;
      }
    }
    run.file.Close();
  }
  if (report) *report = run.report;
  return result;
}

}  // namespace package
