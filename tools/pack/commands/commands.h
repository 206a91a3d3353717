// The builder's commands. Each takes its arguments (after the command word) and returns the
// exit status: 0 done, 1 a file is damaged or the work failed, 2 the command line is wrong.
#pragma once
#include <string>
#include <vector>

#include "writer/source_tree.h"

namespace pack {

using Arguments = std::vector<std::string>;

int RunProduct(const Arguments& args, const std::string& builder_path);
int RunSetup(const Arguments& args, const std::string& builder_path);
int RunList(const Arguments& args);
int RunVerify(const Arguments& args);
int RunExtract(const Arguments& args);
int RunCheck(const Arguments& args);
int RunInit(const Arguments& args);

// Runs the setup checks over the collected setup data (and the product's entries, when known;
// `split` 1 or 0 as the product package goes beside the setup program or into it, -1 not known),
// prints what they find, and tells whether a build may go on (with `strict`: nothing found).
bool SetupDataPasses(const std::string& folder, const std::vector<SourceEntry>& setup_entries,
                     const std::vector<SourceEntry>* product_entries, int split, bool strict);

// Prints "korrivant-pack: " and the message to stderr; returns `status`.
int Report(int status, const std::string& message);

}  // namespace pack
