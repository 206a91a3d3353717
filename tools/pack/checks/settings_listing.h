// A settings file as the setup checks see it: every group header and key line with its line
// number, split by the installer's own rules, and the lookups the installer makes (the first
// group of a name, the first key of a name in it, the value as it reads it).
#pragma once
#include <string>
#include <vector>

#include "settings/settings_lines.h"

namespace pack {

struct ListingLine {
  settings::LineKind kind;
  int number;
  std::string name;  // group name or key, the file's bytes
  // Key lines: the value the installer reads for this key in this group (that of the first line
  // of the key in the first group of the name, when either comes more than once).
  std::string value;
  bool closed;  // group headers: the "]" is there
};

struct SettingsListing {
  std::vector<ListingLine> lines;  // comments are not kept

  // The header of the first group with this name (letters A to Z in any case), or nullptr.
  const ListingLine* Group(const std::string& name) const;
  // The first line of `key` in the first group named `group`, or nullptr.
  const ListingLine* Key(const std::string& group, const std::string& key) const;
  // The value as the installer reads it: without leading and trailing blanks and tabs, and in a
  // UTF-8 file converted to 8-bit text ("" when it holds a character beyond U+00FF).
  std::string Value(const ListingLine& line) const { return line.value; }
  // The value of `key` in `group`, or "" when it is missing.
  std::string ValueOf(const std::string& group, const std::string& key) const;
};

enum class ListingResult { Read, Missing, Unreadable, NotText };
// Reads and splits the file, and reads every key's value through the installer's SettingsFile. NotText: it holds zero bytes or begins with a UTF-16 mark, so the
// installer would read nothing sensible from it.
ListingResult ReadSettingsListing(const std::string& path, SettingsListing& listing);

}  // namespace pack
