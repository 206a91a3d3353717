// The installer's command line: /Q, /P, /S, /R, /N, /L and /?, with the cutting and quoting
// rules below.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace setup {

struct CommandLineOptions {
  bool quiet_mode = false;
  std::string prog_dir_override;
  std::string start_menu_override;
  int8_t user_task_mode = 1;
  // /N: no window ever opens; every question takes its default answer and every error message
  // becomes the run's exit code. It installs without the wizard, so it sets quiet_mode too.
  bool unattended = false;
  std::string log_path;  // /L:file: the installation log, appended to; "" for none
  bool show_help = false;  // /?: the list of switches instead of an installation
};

// Cuts a command line into parameters at blanks. A parameter that begins with a double quote
// runs to the next double quote, without the quotes; a quote inside a parameter is ordinary.
// The first parameter (the program) is included; an empty quoted parameter comes back empty.
std::vector<std::string> SplitCommandLine(const std::string& command_line);

// Applies the switches of a whole command line (program name first) to `options`. Parsing
// stops at the first empty parameter. Each parameter's first two characters are upper-cased and
// compared with the switch names; its value starts at the fourth character, so the third is
// dropped whatever it is. Unknown parameters are ignored; a later switch wins.
void ParseCommandLine(const std::string& command_line, CommandLineOptions& options);

}  // namespace setup
