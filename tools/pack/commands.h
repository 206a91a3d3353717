// The builder's commands. Each takes its arguments (after the command word) and returns the
// exit status: 0 done, 1 a file is damaged or the work failed, 2 the command line is wrong.
#pragma once
#include <string>
#include <vector>

namespace pack {

using Arguments = std::vector<std::string>;

int RunProduct(const Arguments& args, const std::string& builder_path);
int RunSetup(const Arguments& args, const std::string& builder_path);
int RunList(const Arguments& args);
int RunVerify(const Arguments& args);
int RunExtract(const Arguments& args);

// Prints "korrivant-pack: " and the message to stderr; returns `status`.
int Report(int status, const std::string& message);

}  // namespace pack
