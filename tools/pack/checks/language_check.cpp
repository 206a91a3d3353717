// The checks of the languages: the Language list of setup.ini (file#id, each closed by "|"),
// the language files it names, their groups and keys, and .upd files no language uses.
#include <algorithm>
#include <iterator>
#include <set>

#include "language/language_table.h"
#include "setup/description_keys.h"
#include "checks/setup_check_parts.h"
#include "text/text.h"

namespace pack {
namespace {

KnownNames LanguageFileNames() {
  KnownNames known;
  // Empty title and version are passed because only each text's group and key are kept; groups are
  // listed in the order they first appear.
  for (const language::LanguageFileText& t : LanguageFileTexts("", "")) {
    auto group = std::find_if(known.begin(), known.end(), [&](const auto& g) { return g.first == t.group; });
    // insert returns the new position, so the key goes into the group just made.
    if (group == known.end()) group = known.insert(known.end(), {t.group, {}});
    group->second.push_back(t.key);
  }
  // The translation group goes last, with all keys of kTranslationKeys.
  known.push_back({kTranslationGroup, {std::begin(kTranslationKeys), std::end(kTranslationKeys)}});
  return known;
}

void CheckLanguageFile(CheckContext& c, const SourceEntry& entry) {
  const std::string shown = c.Shown(entry.name);
  SettingsListing listing;
  switch (ReadSettingsListing(entry.path, listing)) {
    case ListingResult::Read: break;
    case ListingResult::NotText:
      c.findings.Error(shown, 0, "not a language file: it holds zero bytes (saved as UTF-16? save it as ANSI or UTF-8)");
      return;
    default:
      c.findings.Error(shown, 0, "cannot be read");
      return;
  }
  // The callback accepts no key, so only the known groups and keys pass.
  CheckNames(listing, LanguageFileNames(), shown, c.findings, [](const std::string&, const std::string&) { return false; });
}

// The base name the installer gives the updater's language file: up to the first ".".
std::string BaseName(const std::string& file) { return text::Lower(file.substr(0, file.find('.'))); }

}  // namespace

std::vector<language::LanguageFileText> LanguageFileTexts(const std::string& prog_title, const std::string& prog_version) {
  std::vector<language::LanguageFileText> texts;
  // Slot 0 and slot kSlotCount - 1 are left out of the list.
  for (int slot = 1; slot < language::kSlotCount - 1; ++slot)
    texts.push_back(language::LanguageFileTextOf(slot, prog_title, prog_version));
  return texts;
}

void CheckLanguages(CheckContext& c) {
  using namespace setup::ini;
  const ListingLine* line = c.ini.Key(kSettings, kLanguage);
  const std::string list = line ? c.ini.Value(*line) : std::string();
  const int at = line ? line->number : 0;
  if (list.empty()) {
    c.findings.Warning(c.ini_shown, at, "no Language in [Settings]: the setup shows its English default texts");
  } else if (list.back() != '|') {
    // With no "|" at all rfind gives npos, and npos + 1 wraps to 0, so the whole list is quoted;
    // "a.lng#9|b.lng#7" quotes "b.lng#7".
    c.findings.Error(c.ini_shown, at,
                     "Language: \"" + list.substr(list.rfind('|') + 1) +
                         "\" after the last \"|\" is no entry; close every entry with \"|\" (english.lng#9|)");
  }
  const int entries = text::ClosedItemCount(list);
  // bases collects the base name of every listed file for the .upd check below; ids catches
  // repeated ids; checked holds the language files already read.
  std::set<std::string> bases;
  std::set<int> ids;
  std::set<const SourceEntry*> checked;
  for (int i = 1; i <= entries; ++i) {
    const std::string entry = text::ListItem(list, i);
    // Everything before the first "#": "english.lng#9" gives "english.lng", and an entry without
    // "#" is all file name.
    const std::string file = entry.substr(0, entry.find('#'));
    const std::string where = "Language entry " + std::to_string(i) + " \"" + entry + "\"";
    if (file.empty()) {
      c.findings.Error(c.ini_shown, at, where + " names no file (entries are file#id|)");
      continue;
    }
    // Added before the file is looked up, so an .upd file counts as used even when its language
    // file is missing.
    bases.insert(BaseName(file));
    // With one language the id is never looked at; with several it picks the file.
    const std::string id = text::Field(entry, '#', 2);
    // Read up front, but only used once IsDecimal has passed.
    const int number = text::ReadDecimal(id);
    std::string problem;
    // Only the first problem of an entry is reported, checked in this order.
    if (entry.find('#') == std::string::npos) problem = " has no \"#\" and language id";
    else if (!IsDecimal(id)) problem = ": the language id \"" + id + "\" is not a number";
    else if (number < 1 || number > 0x1FF) problem = ": the language id " + id + " is no primary language id (1 to 511)";
    else if (!ids.insert(number).second) problem = ": language id " + id + " comes twice; the later entry wins";
    if (!problem.empty()) {
      // With two or more entries a bad id is an error; a repeated id, and any problem when there
      // is only one entry, stay warnings.
      if (entries >= 2 && problem.find("comes twice") == std::string::npos) c.findings.Error(c.ini_shown, at, where + problem);
      else c.findings.Warning(c.ini_shown, at, where + problem);
    }
    const SourceEntry* language_file = c.SetupFile(file);
    if (!language_file) {
      c.findings.Error(c.ini_shown, at, "Language names " + file + ", which is not in the setup data (" + c.Shown("") + ")");
      continue;
    }
    // insert gives false for a file already checked, so each language file is read once even when
    // several entries name it.
    if (checked.insert(language_file).second) CheckLanguageFile(c, *language_file);
  }
  for (const SourceEntry& e : c.SetupEntries()) {
    // Skips folders, files not ending in ".upd", and .upd files whose base name matches a listed
    // file; "English.upd" matches "english.lng#9".
    if (e.is_folder || !text::EndsWith(text::Lower(e.name), ".upd") || bases.count(BaseName(e.name))) continue;
    c.findings.Warning(c.Shown(e.name), 0,
                       "no language file of Language is named " + e.name.substr(0, e.name.find('.')) +
                           ", so the installer never uses it for the updater");
  }
}

}  // namespace pack
