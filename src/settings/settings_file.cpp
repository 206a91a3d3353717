// The settings file: line parsing, group regions, lookups, edits and the write-back layout.
#include "settings/settings_file.h"

#include "platform/buffer.h"
#include "text/text.h"

namespace settings {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are removed, not carriage returns or other whitespace.
std::string Trimmed(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// Each 8-bit character becomes the code point of the same number.
std::string Latin1ToUtf8(const std::string& in) {
  // Example: byte 0xE9 becomes C3 A9, while bytes below 0x80 are copied as they are.
  std::string out;
  for (char c : in) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// The way back: false for a character above U+00FF or a malformed sequence. An incomplete
// sequence at the very end is dropped, as a value cut in the middle of a character would be.
bool Utf8ToLatin1(const std::string& in, std::string& out) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n;) {
    unsigned char lead = static_cast<unsigned char>(in[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // A continuation byte (80 to BF) as lead gives length 0 and fails, as does any lead above F4.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return false;
    size_t have = 1;
    while (have < length && i + have < n && (static_cast<unsigned char>(in[i + have]) & 0xC0) == 0x80) ++have;
    if (have < length) {
      // Running short at the very end drops the partial character; running short in the middle, at
      // a byte that is not a continuation, is malformed.
      if (i + have == n) break;
      return false;
    }
    // Two-byte sequences led by C2 or C3 are the only ones that hold U+0080..U+00FF.
    if (length != 2 || lead < 0xC2 || lead > 0xC3) return false;
    // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. Leads C0 and C1, overlong forms, were
    // refused above.
    out += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3F));
    i += 2;
  }
  return true;
}

}  // namespace

bool SettingsFile::Open(const std::string& path, Access access) {
  // Close first writes back the previous file if it was changed.
  Close();
  path_ = path;
  const bool read_only = access == Access::kRead;
  if (platform::GetPathKind(path) == platform::PathKind::Missing) {
    // With kRead a missing file becomes ReadOnly, so nothing is ever created. With kReadWrite it
    // becomes Missing, so that Close creates it if something was written. Both cases return false.
    state_ = read_only ? State::ReadOnly : State::Missing;
    return false;
  }
  // Set before reading so that every failure below leaves the state Unreadable, which Close never
  // writes over.
  state_ = State::Unreadable;
  platform::Buffer content;
  // A size of -1 marks a failed open; sizes above INT32_MAX are refused because the buffer and the
  // later write take 32-bit lengths.
  const int64_t size = file_.OpenExisting(path, !read_only) ? file_.Size() : -1;
  if (size < 0 || size > INT32_MAX || !content.Allocate(static_cast<uint32_t>(size)) ||
      !file_.ReadFromStart(content.data(), content.size())) {
    file_.Close();
    return false;
  }
  ParseContent(content);
  // Read whole: a file opened for reading only is let go of at once.
  if (read_only) file_.Close();
  state_ = read_only ? State::ReadOnly : State::Opened;
  return true;
}

void SettingsFile::ParseContent(const platform::Buffer& content) {
  const char* bytes = reinterpret_cast<const char*>(content.data());
  // The three-byte mark is stripped before parsing and written again by BuildContent, so it never
  // appears as part of a line.
  utf8_ = content.size() >= 3 && std::string(bytes, 3) == kUtf8Mark;
  if (utf8_) Parse(bytes + 3, content.size() - 3);
  else Parse(bytes, content.size());
}

void SettingsFile::Parse(const char* text, size_t size) {
  SplitSettingsLines<false>(text, size, [this](const LineView& view) {
    lines_.push_back(
        Line{view.kind, std::string(view.name, view.name_size), std::string(view.value, view.value_size)});
  });
}

// In a UTF-8 file the caller's Latin-1 text is converted, so that key searches and stored values
// match the file's own bytes.
std::string SettingsFile::ToFile(const std::string& s) const { return utf8_ ? Latin1ToUtf8(s) : s; }

bool SettingsFile::SelectGroup(const std::string& name) {
  if (state_ == State::Closed) return false;
  // A pending group from an earlier call is forgotten here without adding its header.
  group_pending_ = false;
  pending_group_.clear();
  current_group_ = kTopRegion;
  if (name.empty()) return true;
  std::string wanted = ToFile(name);
  for (size_t i = 0; i < lines_.size(); ++i) {
    // The first matching header wins, so a later header with the same name is never selected.
    if (lines_[i].kind == LineKind::Group && text::EqualAsciiNoCase(lines_[i].name, wanted)) {
      current_group_ = i;
      return true;
    }
  }
  group_pending_ = true;
  pending_group_ = wanted;
  return false;
}

// Example: with lines "a=1", "[G]", "b=2", "[H]", the top region is index 0 to 1 and group G is
// index 2 to 3.
size_t SettingsFile::RegionBegin() const { return current_group_ == kTopRegion ? 0 : current_group_ + 1; }

size_t SettingsFile::RegionEnd() const {
  size_t i = RegionBegin();
  while (i < lines_.size() && lines_[i].kind != LineKind::Group) ++i;
  return i;
}

size_t SettingsFile::FindKey(const std::string& file_key) const {
  size_t end = RegionEnd();
  for (size_t i = RegionBegin(); i < end; ++i)
    if (lines_[i].kind == LineKind::Key && text::EqualAsciiNoCase(lines_[i].name, file_key)) return i;
  // The end index serves both as the not-found answer and as the place where WriteString inserts a
  // new key.
  return end;
}

bool SettingsFile::FindValue(const std::string& key, std::string& value) {
  // A pending group has no lines yet, so every read gives its default.
  if (group_pending_) return false;
  size_t at = FindKey(ToFile(key));
  if (at == RegionEnd()) return false;
  if (!utf8_) {
    value = Trimmed(lines_[at].value);
  } else {
    std::string converted;
    // A value that is not Latin-1 reads as "" rather than the default, since the key was found.
    value = Utf8ToLatin1(lines_[at].value, converted) ? Trimmed(converted) : std::string();
  }
  return true;
}

std::string SettingsFile::ReadString(const std::string& key, const std::string& default_text) {
  std::string value;
  return FindValue(key, value) ? value : default_text;
}

int SettingsFile::ReadNumber(const std::string& key, int default_number) {
  std::string value;
  return FindValue(key, value) ? text::ReadDecimal(value) : default_number;
}

void SettingsFile::WriteString(const std::string& key, const std::string& value) {
  if (state_ == State::Closed) return;
  // The first write to a pending group appends its header after all existing lines and selects it.
  if (group_pending_) {
    lines_.push_back(Line{LineKind::Group, pending_group_, std::string()});
    current_group_ = lines_.size() - 1;
    group_pending_ = false;
    pending_group_.clear();
  }
  std::string file_key = ToFile(key);
  size_t at = FindKey(file_key);
  // Inserting at the region's end puts the new key just before the next header, after the group's
  // last line of any kind.
  if (at == RegionEnd()) lines_.insert(lines_.begin() + at, Line{LineKind::Key, std::string(), std::string()});
  lines_[at].name = file_key;
  lines_[at].value = ToFile(value);
  // Set even when the value is unchanged, so Close rewrites the file after any write.
  changed_ = true;
}

void SettingsFile::WriteNumber(const std::string& key, int value) { WriteString(key, text::FromInt(value)); }

bool SettingsFile::SelectGroup(const char* name) { return SelectGroup(std::string(name)); }
std::string SettingsFile::ReadString(const char* key, const char* default_text) {
  return ReadString(std::string(key), std::string(default_text));
}
int SettingsFile::ReadNumber(const char* key, int default_number) { return ReadNumber(std::string(key), default_number); }
void SettingsFile::WriteString(const char* key, const std::string& value) { WriteString(std::string(key), value); }

// The layout is fixed: every line is rebuilt from its kind, name and value and ends in CRLF, so
// the file's original spacing is not kept.
std::string SettingsFile::BuildContent() const {
  std::string content;
  if (utf8_) content = std::string(kUtf8Mark) + "\r\n";
  for (const Line& line : lines_) {
    switch (line.kind) {
      case LineKind::Group: content += "[" + line.name + "]"; break;
      case LineKind::Comment: content += "; " + line.name; break;
      case LineKind::Key: content += line.name + " = " + line.value; break;
    }
    content += "\r\n";
  }
  return content;
}

void SettingsFile::Close() {
  // Only Opened and Missing files are written. ReadOnly and Unreadable keep their edits in memory
  // only.
  if (changed_ && (state_ == State::Opened || state_ == State::Missing)) {
    bool ready = state_ == State::Opened || file_.CreateNew(path_);
    if (ready && file_.CanWrite()) {
      std::string content = BuildContent();
      file_.Rewrite(content.data(), static_cast<uint32_t>(content.size()));
    }
  }
  file_.Close();
  state_ = State::Closed;
  path_.clear();
  // Swapping with an empty vector gives the lines' memory back instead of only clearing them.
  std::vector<Line>().swap(lines_);
  utf8_ = false;
  current_group_ = kTopRegion;
  group_pending_ = false;
  pending_group_.clear();
  changed_ = false;
}

}  // namespace settings
