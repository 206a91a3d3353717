// korrivant-pack: builds packages and setup programs, checks and starts setup folders, and lists,
// verifies and extracts packages.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "commands/commands.h"

namespace {

// Printed to stdout for --help (status 0) and to stderr when no command is given (status 2); the
// exit statuses it lists match the ones main returns for those cases.
const char kUsage[] =
    "korrivant-pack - builds and inspects Korrivant setup packages\n"
    "\n"
    "Usage:\n"
    "  korrivant-pack product DIR -o FILE [-0..-9] [--uninstaller PATH | --no-uninstaller]\n"
    "      Writes a product package of everything below DIR: names relative to DIR with \"\\\"\n"
    "      between levels, folders ending in \"\\\", file times from the files, sorted by name.\n"
    "      The uninstaller goes in as uninstall.exe, with uninstall.dat listing every file\n"
    "      (see setup).\n"
    "  korrivant-pack init DIR --product PDIR\n"
    "      Writes a starting setup folder DIR for the product in PDIR: a commented setup.ini\n"
    "      with every group (ProgExe the first .exe at the top of PDIR, the title PDIR's name,\n"
    "      a fresh GUID), english.lng with every text and its default, and licence.txt to\n"
    "      replace. It checks clean, builds and installs as it is. Never overwrites a file.\n"
    "  korrivant-pack check DIR [--product PDIR [--split]] [--strict]\n"
    "      Checks the setup data of DIR as the installer will read it, and the files it names in\n"
    "      PDIR, and prints what it finds as FILE:LINE: error|warning: ... Exit status 0 when there\n"
    "      is no error (with --strict: nothing at all to report), 1 otherwise.\n"
    "  korrivant-pack setup DIR -o SETUP.EXE [--stub PATH] [--product PDIR [--split]]\n"
    "                       [--strict | --no-check] [-0..-9] [--uninstaller PATH | --no-uninstaller]\n"
    "      Writes a setup program: a copy of the stub (default: korrivant-setup.exe beside this\n"
    "      program) with the setup package of DIR (setup.ini, language files, ...) appended.\n"
    "      --product adds the product package of PDIR as the entry setup.pck; with --split it\n"
    "      is written beside the setup program instead, named with \".pkj\" for \".exe\"\n"
    "      (setup.ini must then say Split=1 in [Settings]). The checks of `check` run first;\n"
    "      an error (with --strict also a warning) stops the build before anything is written.\n"
    "      --no-check skips them, to build deliberately broken setups for testing an installer.\n"
    "      Every product package gets the uninstaller (--uninstaller PATH, default:\n"
    "      korrivant-uninstall.exe beside the stub or beside this program) as uninstall.exe,\n"
    "      unless the product has its own, and an uninstall.dat: the product's own, completed,\n"
    "      or a new one, with [Settings] ProgName, Version, MutexString, NoDelAll from\n"
    "      setup.ini (keys the file has stay) and [Files] F0001, F0002, ... for every file not\n"
    "      listed yet. --no-uninstaller, or NoUninstall=1 in setup.ini's [Task], leaves both out.\n"
    "  korrivant-pack list FILE\n"
    "      Prints one line per entry of the package at the end of FILE (a package file or a\n"
    "      setup program): kind (D folder, F file, or the kind number), size, stored size,\n"
    "      last-write time (UTC), name, separated by tabs.\n"
    "  korrivant-pack verify FILE\n"
    "      Decodes every block and checks every checksum, writing nothing. Prints a FAILED line\n"
    "      for each damaged entry. Raw (uncompressed) entries carry no checksum.\n"
    "  korrivant-pack extract FILE DIR\n"
    "      Writes the entries below DIR as the installer would, with their file times. Entries\n"
    "      whose names would lead outside DIR are skipped and reported.\n"
    "  korrivant-pack --help\n"
    "      Shows this text.\n"
    "\n"
    "Levels: -9 (default) compresses best, -1 fastest, -0 stores. Entries are compressed on\n"
    "every core; the same files always give the same package, byte for byte. Files and packages\n"
    "must stay below 2 GiB. Progress is shown when stderr is a terminal.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file is no package, is damaged or cannot be written, or\n"
    "the setup data has faults, 2 on a usage error.\n";

}  // namespace

// Dispatches on the command name in argv[1] and hands the remaining words to that command. Only
// product and setup also get argv[0], the program's own path: the usage text says both look for
// default files beside this program.
int main(int argc, char** argv) {
  // Help is checked before the argument count, so any of its three spellings prints the usage to
  // stdout and succeeds even if more words follow it.
  if (argc >= 2 && (!strcmp(argv[1], "--help") || !strcmp(argv[1], "-h") || !strcmp(argv[1], "help"))) {
    fputs(kUsage, stdout);
    return 0;
  }
  // With no command at all, the usage goes to stderr and the status is 2, the usage-error status
  // the text promises.
  if (argc < 2) {
    fputs(kUsage, stderr);
    return 2;
  }
  // The command is copied into a std::string so it can be compared with == below and quoted in the
  // unknown-command message.
  const std::string command = argv[1];
  // Arguments gets the range argv[2, argc), which is empty when only a command is given.
  const pack::Arguments args(argv + 2, argv + argc);
  // Each command's return value becomes the process exit status unchanged.
  try {
    if (command == "product") return pack::RunProduct(args, argv[0]);
    if (command == "setup") return pack::RunSetup(args, argv[0]);
    if (command == "list") return pack::RunList(args);
    if (command == "verify") return pack::RunVerify(args);
    if (command == "extract") return pack::RunExtract(args);
    if (command == "check") return pack::RunCheck(args);
    if (command == "init") return pack::RunInit(args);
  } catch (const std::exception& e) {
    // Any std::exception from a command ends the run with status 1 and a message starting "failed:
    // "; main returns whatever Report returns for status 1.
    return pack::Report(1, std::string("failed: ") + e.what());
  }
  // Reached only when argv[1] matched none of the seven command names; this is treated as a usage
  // error, so Report is given status 2.
  return pack::Report(2, "unknown command \"" + command + "\" (see --help)");
}
