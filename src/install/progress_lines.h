// The lines of the wizard's progress list: the product line, the author line and a step's line
// before and after it ran. Portable.
#pragma once
#include <string>

namespace install {

// The title; "  -  Version " and the version when there is one; "   (" date ")" when there is one.
std::string ProductLine(const std::string& title, const std::string& version, const std::string& date);
// "\xA9 " and the author when there is one, then "   ( " e-mail " )" when there is one; "" for neither.
std::string AuthorLine(const std::string& author, const std::string& email);
// A step as it starts: its text and " .....".
std::string StepLine(const std::string& step);
// The same line once the step ended: its text, "   -->   *** ", the outcome and " ***".
std::string StepEndLine(const std::string& step, const std::string& outcome);

}  // namespace install
