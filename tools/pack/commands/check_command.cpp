// `check`: the setup checks alone, for editors and build servers; and the same checks run by
// `setup` before it writes anything.
#include "commands/commands.h"
#include "checks/setup_check.h"

namespace pack {

// Packs the arguments into a SetupCheckInput that holds pointers to the caller's entry lists, so
// the lists are only borrowed for this one CheckSetupData call; ReportFindings then prints what
// was found and gives the pass or fail answer.
bool SetupDataPasses(const std::string& folder, const std::vector<SourceEntry>& setup_entries,
                     const std::vector<SourceEntry>* product_entries, int split, bool strict) {
  SetupCheckInput input;
  input.setup_folder = folder;
  input.setup_entries = &setup_entries;
  input.product_entries = product_entries;
  input.split = split;
  return ReportFindings(CheckSetupData(input), strict);
}

int RunCheck(const Arguments& args) {
  std::string folder, product_folder;
  bool strict = false;
  int split = -1;
  // The first word that does not start with '-' is the setup folder; a second such word, or any
  // switch not named here, ends the run with status 2.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--product" && i + 1 < args.size()) product_folder = args[++i];
    else if (args[i] == "--strict") strict = true;
    else if (args[i] == "--split") split = 1;
    else if (folder.empty() && !args[i].empty() && args[i][0] != '-') folder = args[i];
    else return Report(2, "unexpected argument \"" + args[i] + "\" (see --help)");
  }
  if (folder.empty()) return Report(2, "check needs the setup folder (see --help)");
  if (split == 1 && product_folder.empty()) return Report(2, "--split needs --product DIR");
  // Sets the split state: with no --product it stays -1 (not known); --product alone means 0, the
  // package goes into the setup program; --split with --product means 1.
  if (split < 0 && !product_folder.empty()) split = 0;
  std::vector<SourceEntry> setup_entries, product;
  std::string error;
  // The setup tree is collected before the product tree, so a bad setup folder is reported first,
  // with status 1.
  if (!CollectTree(folder, setup_entries, error)) return Report(1, error);
  if (!product_folder.empty() && !CollectTree(product_folder, product, error)) return Report(1, error);
  // The product list is passed as a null pointer when no --product was given; a false answer from
  // the checks becomes exit status 1.
  return SetupDataPasses(folder, setup_entries, product_folder.empty() ? nullptr : &product, split, strict) ? 0 : 1;
}

}  // namespace pack
