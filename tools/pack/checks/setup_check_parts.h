// What the parts of the setup checks share: the setup being checked, with its file lookups, and
// the rules for names and placeholders that setup.ini and the language files have in common.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "checks/check_findings.h"
#include "checks/settings_listing.h"
#include "checks/setup_check.h"

namespace pack {

class CheckContext {
 public:
  CheckContext(const SetupCheckInput& input, Findings& findings) : findings(findings), input_(input) {}

  // A file of the setup data as shown in messages.
  std::string Shown(const std::string& name) const;
  // The entry of the setup data (or the product) of that name, as Windows would find it: letters
  // in any case, "/" or "\" between levels. nullptr when there is none or it is a folder.
  const SourceEntry* SetupFile(const std::string& name) const;
  bool ProductKnown() const { return input_.product_entries != nullptr; }
  const SourceEntry* ProductFile(const std::string& name) const;
  const std::vector<SourceEntry>& SetupEntries() const { return *input_.setup_entries; }
  int Split() const { return input_.split; }

  Findings& findings;
  SettingsListing ini;
  std::string ini_shown;

 private:
  const SetupCheckInput& input_;
};

// Groups and their keys that a settings file may hold.
using KnownNames = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Warns about groups and keys the installer does not read (with the nearest known name), keys
// above the first group, headers without "]", and groups or keys that come again (the installer
// reads the first only). `other_key(group, key)` may accept keys the table does not list.
void CheckNames(const SettingsListing& listing, const KnownNames& known, const std::string& shown, Findings& findings,
                const std::function<bool(const std::string& group, const std::string& key)>& other_key);

// True for an optional sign and decimal digits, nothing else.
bool IsDecimal(const std::string& s);

// Placeholders in a value ("%Name%"): each must be one of `allowed` (spelled exactly so). Reports
// those that are not, as errors when `in_path` (the value names a folder or file) and warnings
// otherwise. True when the value holds at least one known placeholder.
bool CheckPlaceholders(const std::string& value, const std::vector<std::string>& allowed, bool in_path,
                       const std::string& what, const std::string& shown, int line, Findings& findings);
// The path placeholders, and those with the task list's own added.
std::vector<std::string> PathPlaceholders();
std::vector<std::string> AllPlaceholders();

// The parts, in the order they run.
void CheckDescriptionKeys(CheckContext& context);
void CheckTaskLines(CheckContext& context);
void CheckLanguages(CheckContext& context);
void CheckDocumentsAndPictures(CheckContext& context);

}  // namespace pack
