// Command-line parsing of the installer; see command_line.h for the rules.
#include "setup/command_line.h"

#include "text/text.h"

namespace setup {

std::vector<std::string> SplitCommandLine(const std::string& command_line) {
  std::vector<std::string> parameters;
  size_t i = 0, n = command_line.size();
  for (;;) {
    while (i < n && command_line[i] == ' ') ++i;
    if (i >= n) break;
    size_t start = i;
    // A missing closing quote runs the parameter to the end of the line, so `"C:\a b` gives `C:\a
    // b`.
    if (command_line[i] == '"') {
      size_t close = command_line.find('"', i + 1);
      if (close == std::string::npos) close = n;
      parameters.push_back(command_line.substr(start + 1, close - start - 1));
      // Text right after a closing quote starts the next parameter: `"a"b` gives `a` and `b`.
      i = close < n ? close + 1 : n;
    } else {
      while (i < n && command_line[i] != ' ') ++i;
      parameters.push_back(command_line.substr(start, i - start));
    }
  }
  return parameters;
}

void ParseCommandLine(const std::string& command_line, CommandLineOptions& options) {
  std::vector<std::string> parameters = SplitCommandLine(command_line);
  for (size_t i = 1; i < parameters.size(); ++i) {
    const std::string& parameter = parameters[i];
    // Parameters after an empty one, such as one written as `""`, are never applied.
    if (parameter.empty()) break;
    std::string name = text::Upper(parameter.substr(0, 2));
    // For `/P:C:\Prog` the value is `C:\Prog`; `/P` and `/P:` give an empty value.
    std::string value = parameter.size() > 3 ? parameter.substr(3) : std::string();
    // `/qx` matches /Q too, since only two characters count. For /R, `/R:300` reads 300 and keeps
    // its low byte, 44; `/R:200` keeps 200, which becomes -56 as int8_t.
    if (name == "/Q")
      options.quiet_mode = true;
    else if (name == "/P")
      options.prog_dir_override = value;
    else if (name == "/S")
      options.start_menu_override = value;
    else if (name == "/N")
      options.unattended = options.quiet_mode = true;
    else if (name == "/L")
      options.log_path = value;
    else if (name == "/?")
      options.show_help = true;
    else if (name == "/R")
      options.user_task_mode = static_cast<int8_t>(static_cast<uint8_t>(text::ReadDecimal(value) & 0xFF));
  }
}

}  // namespace setup
