// Reading a settings file into a numbered listing; see settings_listing.h.
#include "checks/settings_listing.h"

#include "platform/file.h"
#include "settings/settings_file.h"
#include "text/text.h"

namespace pack {

// Returns the first header, so a repeated group is never reached through this lookup.
const ListingLine* SettingsListing::Group(const std::string& name) const {
  for (const ListingLine& line : lines)
    if (line.kind == settings::LineKind::Group && text::EqualAsciiNoCase(line.name, name)) return &line;
  return nullptr;
}

const ListingLine* SettingsListing::Key(const std::string& group, const std::string& key) const {
  const ListingLine* header = Group(group);
  if (!header) return nullptr;
  // Walks the vector from the line after the header and stops at the next header, so only that
  // group's own key lines are searched; the pointer walk relies on `lines` being contiguous.
  for (const ListingLine* line = header + 1; line < lines.data() + lines.size(); ++line) {
    if (line->kind == settings::LineKind::Group) break;
    if (text::EqualAsciiNoCase(line->name, key)) return line;
  }
  return nullptr;
}

std::string SettingsListing::ValueOf(const std::string& group, const std::string& key) const {
  const ListingLine* line = Key(group, key);
  return line ? Value(*line) : std::string();
}

ListingResult ReadSettingsListing(const std::string& path, SettingsListing& listing) {
  // Cleared first, so every failing return leaves an empty listing.
  listing = SettingsListing();
  if (platform::GetPathKind(path) != platform::PathKind::File) return ListingResult::Missing;
  platform::InputFile file;
  if (!file.Open(path)) return ListingResult::Unreadable;
  const int64_t size = file.Size();
  // Files over 64 MiB count as unreadable; the limit also keeps the size within the uint32_t that
  // Read takes.
  if (size < 0 || size > 64 * 1024 * 1024) return ListingResult::Unreadable;
  std::string bytes(size_t(size), '\0');
  if (size > 0 && !file.Read(&bytes[0], uint32_t(size))) return ListingResult::Unreadable;
  // Any zero byte makes the file NotText, as in UTF-16 text, where ASCII letters come with a zero
  // byte.
  if (bytes.find('\0') != std::string::npos) return ListingResult::NotText;
  // A UTF-8 mark is skipped so it does not become part of the first name.
  const size_t start = bytes.compare(0, 3, settings::kUtf8Mark) == 0 ? 3 : 0;
  settings::SplitSettingsLines<true>(bytes.data() + start, bytes.size() - start, [&](const settings::LineView& v) {
    if (v.kind == settings::LineKind::Comment) return;
    listing.lines.push_back({v.kind, v.number, std::string(v.name, v.name_size), std::string(), v.closed});
  });
  // A second pass through the installer's own reader fills in the values, so each is what the
  // installer reads for that name.
  settings::SettingsFile reader;
  if (!reader.Open(path)) return ListingResult::Unreadable;
  std::string group;  // "" above the first header
  for (ListingLine& line : listing.lines) {
    if (line.kind == settings::LineKind::Group) {
      group = line.name;
      continue;
    }
    reader.SelectGroup(group);
    line.value = reader.ReadString(line.name, std::string());
  }
  reader.Close();
  return ListingResult::Read;
}

}  // namespace pack
