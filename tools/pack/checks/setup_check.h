// The setup checks: what the builder knows about a setup before it writes one. They read the
// setup data (setup.ini, the language files, documents and pictures) by the installer's own rules
// and report, with file and line, everything the installer would read otherwise than meant or
// look for in vain: unknown groups and keys, numbers that are none, task lines of the wrong shape,
// files missing from the product or the setup data.
#pragma once
#include <string>
#include <vector>

#include "checks/check_findings.h"
#include "language/language_table.h"
#include "writer/source_tree.h"

namespace pack {

struct SetupCheckInput {
  std::string setup_folder;
  const std::vector<SourceEntry>* setup_entries = nullptr;  // CollectTree of setup_folder
  // The product's entries; nullptr when the product is not known, and the checks of product
  // files are left out.
  const std::vector<SourceEntry>* product_entries = nullptr;
  // Whether the product package goes beside the setup program (--split): 1 yes, 0 no, -1 not known.
  int split = -1;
};

Findings CheckSetupData(const SetupCheckInput& input);

// The group builders write at the top of a language file (the language's name and id, who
// translated it), which the installer passes over.
constexpr const char* kTranslationGroup = "Translation";
constexpr const char* kTranslationKeys[] = {"Language", "LanguageID", "Author", "EMail"};

// Every text of a language file in the order of its groups, the defaults naming the product by
// `prog_title` and `prog_version`.
std::vector<language::LanguageFileText> LanguageFileTexts(const std::string& prog_title, const std::string& prog_version);

}  // namespace pack
