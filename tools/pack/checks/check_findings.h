// What the setup checks found: errors, which stop a build, and warnings, which do not (unless
// --strict), each with the file and line it concerns, printed as a compiler prints them.
#pragma once
#include <string>
#include <vector>

namespace pack {

enum class Severity { Error, Warning };

struct Finding {
  std::string file;  // as shown: the setup folder's path joined with the file's name
  int line = 0;      // from 1; 0 when the finding concerns the whole file
  Severity severity = Severity::Error;
  std::string message;
};

class Findings {
 public:
  void Error(const std::string& file, int line, const std::string& message) {
    all_.push_back({file, line, Severity::Error, message});
  }
  void Warning(const std::string& file, int line, const std::string& message) {
    all_.push_back({file, line, Severity::Warning, message});
  }
  const std::vector<Finding>& All() const { return all_; }
  int Count(Severity severity) const;

 private:
  std::vector<Finding> all_;
};

// "FILE:LINE: error: MESSAGE" ("FILE: ..." without a line).
std::string FormatFinding(const Finding& finding);

// Prints every finding to stderr, in the order of files and lines, and a closing count. True
// when the build may go on: no error, and with `strict` no warning either.
bool ReportFindings(const Findings& findings, bool strict);

}  // namespace pack
