// Counting, formatting and printing the findings of the setup checks.
#include "checks/check_findings.h"

#include <algorithm>
#include <cstdio>

namespace pack {

int Findings::Count(Severity severity) const {
  // Counts by one linear pass over every finding held, in the order they were added.
  return int(std::count_if(all_.begin(), all_.end(), [&](const Finding& f) { return f.severity == severity; }));
}

std::string FormatFinding(const Finding& f) {
  std::string s = f.file;
  // A line of 0 marks a finding about the whole file, so no ":0" is printed.
  if (f.line > 0) s += ":" + std::to_string(f.line);
  s += f.severity == Severity::Error ? ": error: " : ": warning: ";
  return s + f.message;
}

namespace {
// Appends "s" for any count but 1: 0 gives "0 errors", 1 gives "1 error".
std::string Counted(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }
}  // namespace

bool ReportFindings(const Findings& findings, bool strict) {
  std::vector<Finding> sorted = findings.All();
  std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  for (const Finding& f : sorted) fprintf(stderr, "%s\n", FormatFinding(f).c_str());
  const int errors = findings.Count(Severity::Error), warnings = findings.Count(Severity::Warning);
  if (errors + warnings > 0) {
    fprintf(stderr, "korrivant-pack: %s, %s%s\n", Counted(errors, "error").c_str(), Counted(warnings, "warning").c_str(),
            strict && warnings > 0 ? " (--strict: warnings count as errors)" : "");
  }
  return errors == 0 && (!strict || warnings == 0);
}

}  // namespace pack
