// The progress list's lines; see progress_lines.h.
#include "install/progress_lines.h"

namespace install {

// ("Tool", "2.1", "") gives "Tool  -  Version 2.1", and a date adds "   (date)".
std::string ProductLine(const std::string& title, const std::string& version, const std::string& date) {
  std::string line = title;
  if (!version.empty()) line += "  -  Version " + version;
  if (!date.empty()) line += "   (" + date + ")";
  return line;
}

std::string AuthorLine(const std::string& author, const std::string& email) {
  std::string line;
  // With no author but an e-mail, the line begins with the three spaces before "( ".
  if (!author.empty()) line = "\xA9 " + author;
  if (!email.empty()) line += "   ( " + email + " )";
  return line;
}

std::string StepLine(const std::string& step) { return step + " ....."; }

std::string StepEndLine(const std::string& step, const std::string& outcome) {
  // ("Copying", "done") gives "Copying   -->   *** done ***".
  return step + "   -->   *** " + outcome + " ***";
}

}  // namespace install
