// SettingsFile: the reader and writer of the key-value files with [groups] that setup.ini, the
// language files and uninstall.dat share. The whole file is parsed at Open and, when something
// was written, rebuilt in a fixed layout at Close.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/buffer.h"
#include "platform/file.h"
#include "settings/settings_lines.h"

namespace settings {

// How a settings file is opened: kRead reads it whole and lets go of it at once (writes are then
// kept in memory only); kReadWrite holds it until Close writes it back.
enum class Access : uint8_t { kRead, kReadWrite };

class SettingsFile {
 public:
  SettingsFile() = default;
  ~SettingsFile() { Close(); }
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Closes the file that is open (writing it back when changed), then opens `path` and reads it
  // whole; no group is selected afterwards. True when the file existed and could be read. A missing
  // file is remembered: reads give their defaults, writes collect lines and Close creates it
  // (with kReadWrite).
  bool Open(const std::string& path, Access access = Access::kReadWrite);
  // Selects the group of the first header with this name (letters A to Z in any case); the empty
  // name selects the lines above the first header. A name that is not found becomes the pending
  // group: reads give their defaults and the first write appends its header. True when found.
  bool SelectGroup(const std::string& name);
  // The value of the first line with this key in the selected group, without leading and trailing
  // blanks and tabs, or `default_text` unchanged when there is none.
  std::string ReadString(const std::string& key, const std::string& default_text);
  // The value read as a decimal number; a key with an empty value gives 0, a missing key the default.
  int ReadNumber(const std::string& key, int default_number);
  // Replaces the value of the key (the line takes the key's letter case as given here) or adds a
  // key line after the last line of the selected group.
  void WriteString(const std::string& key, const std::string& value);
  void WriteNumber(const std::string& key, int value);
  // The same for names written in the code: the text is made here once instead of at every call.
  bool SelectGroup(const char* name);
  std::string ReadString(const char* key, const char* default_text);
  int ReadNumber(const char* key, int default_number);
  void WriteString(const char* key, const std::string& value);
  // Writes the file back when something was written, then forgets it.
  void Close();

 private:
  // `name` is the group name, the comment text or the key; `value` belongs to key lines. Both
  // hold the file's own bytes, UTF-8 in a UTF-8 file.
  struct Line {
    LineKind kind;
    std::string name;
    std::string value;
  };
  static constexpr size_t kTopRegion = size_t(-1);

  // Parses the bytes read, noting a UTF-8 file by its mark.
  void ParseContent(const platform::Buffer& content);
  void Parse(const char* text, size_t size);
  size_t RegionBegin() const;
  size_t RegionEnd() const;
  // Index of the first key line named `key` in the selected group, or RegionEnd() when none.
  size_t FindKey(const std::string& file_key) const;
  // A text of the caller's in the file's encoding.
  std::string ToFile(const std::string& s) const;
  bool FindValue(const std::string& key, std::string& value);
  std::string BuildContent() const;

  // Opened: an existing file was read (written back when the handle allows it). Unreadable: the
  // file exists but could not be read, so it is never written over. Missing: Close creates it.
  // ReadOnly: opened with kRead; nothing is written back.
  enum class State : uint8_t { Closed, Opened, Unreadable, Missing, ReadOnly };
  State state_ = State::Closed;
  std::string path_;
  platform::HeldFile file_;
  std::vector<Line> lines_;
  bool utf8_ = false;
  size_t current_group_ = kTopRegion;  // index of the selected group's header line
  bool group_pending_ = false;
  std::string pending_group_;
  bool changed_ = false;
};

}  // namespace settings
