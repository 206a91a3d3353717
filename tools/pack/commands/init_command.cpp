// `init`: a starting setup folder for a product, which checks clean, builds and installs as it
// is: a commented setup.ini with every group, an English language file with every text, and a
// licence to replace.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include "commands/commands.h"
#include "language/language_table.h"
#include "platform/file.h"
#include "settings/settings_lines.h"
#include "checks/setup_check.h"
#include "writer/source_tree.h"
#include "text/text.h"

namespace pack {
namespace {

// Written as Version into setup.ini and passed to LanguageFileTexts, so both files name the same
// version.
const char kVersion[] = "1.0";

// The files the installer reads use CR LF. Names from a POSIX file system are UTF-8, which the
// installer reads as such only behind the UTF-8 mark; on Windows they are 8-bit text already.
std::string FileText(const std::string& s) {
  // Callers build their text with "\n" only; every one becomes "\r\n" here.
  std::string bytes = text::ReplaceAll(s, "\n", "\r\n");
#ifndef _WIN32
  // Only on POSIX: one byte of 0x80 or more means the text holds UTF-8, so the mark goes in front
  // of the whole file; pure ASCII files get no mark.
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return settings::kUtf8Mark + bytes;
#endif
  return bytes;
}

// Create, Write and Close are chained with short-circuit, so the first failing step stops the
// rest, and every failure gives the same message naming the path.
bool WriteTextFile(const std::string& path, const std::string& content, std::string& error) {
  platform::OutputFile out;
  const std::string bytes = FileText(content);
  if (!out.Create(path) || !out.Write(bytes.data(), uint32_t(bytes.size())) || !out.Close()) {
    error = path + ": cannot write the file";
    return false;
  }
  return true;
}

// A random GUID (version 4), as Windows writes it: {XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}.
std::string NewGuid() {
  std::random_device random;
  // Four 32-bit draws give the 128 bits of the GUID.
  uint32_t w[4] = {random(), random(), random(), random()};
  // Bits 12 to 15 of w[1] become the first hex digit of the third group, which is always 4.
  w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
  // The top two bits of w[2] are set to 10, so the fourth group starts with 8, 9, A or B.
  w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;  // the standard variant
  std::string hex;
  // Each word gives 8 hex digits, 32 in all; the substrings below cut them into groups of
  // 8-4-4-4-12.
  for (uint32_t v : w) hex += text::Hex(v, 8);
  return "{" + hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12) + "}";
}

// The title goes into Titel, both DefaultDir keys and ProgLink, and the program name goes into
// ProgExe.
std::string SetupIni(const std::string& title, const std::string& program, const std::string& guid) {
  return "; The setup description of " + title + ", written by korrivant-pack init.\n"
         "; Check it after editing:  korrivant-pack check SETUPDIR --product PRODUCTDIR --strict\n"
         "; Names are read as they stand here: StartMenue and Unistall are spelled so.\n"
         "\n"
         "[Info]\n"
         "; The product's name in the wizard's texts and titles.\n"
         "Titel = " + title + "\n"
         "Version = " + std::string(kVersion) + "\n"
         "; Names the record of the installation and its uninstall entry: keep it for every\n"
         "; version of the product, and never give it to another product.\n"
         "GUID = " + guid + "\n"
         "; Shown before installing, after \"Required disk space:\" (e.g. 12 MB).\n"
         "PrgSize =\n"
         "; 1: the BeforeSetup program runs whatever the /R switch says.\n"
         "PrgFlag = 1\n"
         "; A web address shown as a link in the wizard.\n"
         "Web =\n"
         "Date =\n"
         "Author =\n"
         "EMail =\n"
         "\n"
         "[Settings]\n"
         "; Language files of the setup data: file#language id, each entry closed by \"|\"\n"
         "; (english.lng#9|german.lng#7|).\n"
         "Language = english.lng#9|\n"
         "; The product's program, relative to the program folder.\n"
         "ProgExe = " + program + "\n"
         "; The proposed program folder. A placeholder stands directly before the next name:\n"
         "; %ProgramFiles%, %AppData%, %MyDocuments%, %CommonFiles%, %Windows%, %System%, ...\n"
         "DefaultDir = %ProgramFiles%" + title + "\n"
         "; 1: the product package lies beside the setup program (korrivant-pack setup --split).\n"
         "Split = 0\n"
         "; Extensions whose files are never overwritten, each closed by \"|\" (ini|cfg|).\n"
         "NoCopyExt =\n"
         "\n"
         "[StartMenue]\n"
         "; The start-menu folder and the name of the product's shortcuts.\n"
         "DefaultDir = " + title + "\n"
         "ProgLink = " + title + "\n"
         "; More start-menu shortcuts: a help file and a second program of the product, a web address.\n"
         "Help =\n"
         "Exe =\n"
         "URL =\n"
         "; 1: shortcuts to the internet updater and to the uninstaller.\n"
         "IUpdater = 0\n"
         "Unistall = 0\n"
         "\n"
         "[Task]\n"
         "; 1: a desktop shortcut (the user can change it in the wizard).\n"
         "Desktop = 1\n"
         "; 1: start-menu shortcuts.\n"
         "StartMenu = 1\n"
         "; Parameters of the product's shortcuts.\n"
         "ProgParameter =\n"
         "; 1: the wizard offers to start the product at its end; Reboot = 1 offers a restart instead.\n"
         "StartProg = 1\n"
         "Reboot = 0\n"
         "; 1: no uninstall entry and no uninstall.dat.\n"
         "NoUninstall = 0\n"
         "; A mutex the running product holds; without one, setup looks for ProgExe among the processes.\n"
         "MutexString =\n"
         "; A .vbs or .js file of the setup data run at the end of the installation.\n"
         "ScriptFile =\n"
         "\n"
         "[UserTask]\n"
         "; Programs of the setup data run before, beside and after the installation, with parameters.\n"
         "BeforeSetup =\n"
         "BeforeParam =\n"
         "WhileSetup =\n"
         "WhileParam =\n"
         "AfterSetup =\n"
         "AfterParam =\n"
         "; Programs of the product the uninstaller runs before and after uninstalling.\n"
         "Uninst1Prog =\n"
         "Uninst1Param =\n"
         "Uninst2Prog =\n"
         "Uninst2Param =\n"
         "; The task lines Task1 ... TaskN, fields separated by \"|\", the first the kind:\n"
         ";   0 desktop, 1 start-menu, 4 startup shortcut: 0|name|target|icon index|icon file|arguments\n"
         ";   2 desktop, 3 start-menu web link: 2|name|address|icon index|icon file\n"
         ";   5 copy from the setup data: 5|file name|source|folder (e.g. %ProgDir%data\\)\n"
         ";   6 registry value: 6|root|key|value name|data (roots: 2147483648 HKEY_CLASSES_ROOT,\n"
         ";     2147483649 HKEY_CURRENT_USER, 2147483650 HKEY_LOCAL_MACHINE)\n"
         ";   8 settings-file value: 8|file|group|key|value\n"
         ";   9 run or register: 9|folder|file name|1 to register a library\n"
         ";   10 file association: 10|program|extension|description|icon index|icon file|1 to ask\n"
         "Number = 0\n";
}

std::string EnglishTexts(const std::string& title) {
  // The translation group comes first, followed by one group per language-text group.
  std::string s =
      "; English texts of the setup of " + title + ", written by korrivant-pack init: every text\n"
      "; the setup shows, with its default. Change what you like; a text left out keeps its default.\n"
      "; The commented ones name the product: left as comments, they follow Titel and Version of\n"
      "; setup.ini. In the two headings Page01 Titel and Page05 Titel1, \"|\" starts a new line.\n"
      "\n[" + std::string(kTranslationGroup) + "]\n";
  // Holds one value per entry of kTranslationKeys, in the same order; an empty value is written as
  // "key =" with no trailing space.
  const char* const translation[] = {"English", "9", "", ""};
  for (size_t i = 0; i < std::size(kTranslationKeys); ++i)
    s += std::string(kTranslationKeys[i]) + (*translation[i] ? " = " : " =") + translation[i] + "\n";
  std::string group;
  for (const language::LanguageFileText& t : LanguageFileTexts(title, kVersion)) {
    // A heading is written only when the group changes, so the texts of one group must come from
    // LanguageFileTexts one after another.
    if (t.group != group) s += "\n[" + (group = t.group) + "]\n";
    // Texts that name the product are written commented out, so the installer keeps their defaults
    // built from Titel and Version.
    s += (t.names_product ? "; " : "") + t.key + (t.default_text.empty() ? " =" : " = " + t.default_text) + "\n";
  }
  return s;
}

std::string Licence(const std::string& title) {
  return "Licence agreement of " + title + "\n\n"
         "Replace this text with the licence of the product (licence.rtf, when present, is shown\n"
         "instead of licence.txt). Delete the file to leave the licence page out of the wizard.\n";
}

// The product's program: the first .exe at the top of the product folder, in name order.
bool FindProgram(const std::vector<SourceEntry>& product, std::string& program) {
  // Takes the first entry in the order CollectTree returns; entries whose names contain a
  // backslash lie in subfolders and are skipped. The .exe test ignores case.
  for (const SourceEntry& e : product) {
    if (e.is_folder || e.name.find('\\') != std::string::npos || !text::EndsWith(text::Lower(e.name), ".exe")) continue;
    program = e.name;
    return true;
  }
  return false;
}

}  // namespace

int RunInit(const Arguments& args) {
  std::string folder, product_folder;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--product" && i + 1 < args.size()) product_folder = args[++i];
    else if (folder.empty() && !args[i].empty() && args[i][0] != '-') folder = args[i];
    else return Report(2, "unexpected argument \"" + args[i] + "\" (see --help)");
  }
  if (folder.empty() || product_folder.empty()) return Report(2, "init needs DIR and --product PDIR (see --help)");

  std::vector<SourceEntry> product;
  std::string error, program;
  // The product is read and its program found before anything is created, so a product folder
  // without an .exe leaves the target untouched.
  if (!CollectTree(product_folder, product, error)) return Report(1, error);
  if (!FindProgram(product, program))
    return Report(1, product_folder + ": no .exe at its top level; init names the first one as the product's program");
  std::error_code ec;
  // Making the path absolute and normal gives "." or "../x" a real name. For example "/a/MyApp/"
  // keeps its trailing slash, so it has no filename, and parent_path().filename() gives "MyApp".
  // If this fails, ec is set and the path is empty.
  std::filesystem::path product_path = std::filesystem::absolute(product_folder, ec).lexically_normal();
  std::string title = (product_path.has_filename() ? product_path.filename() : product_path.parent_path().filename()).string();
  // An empty title (a root folder, or a failed path) or one with '%' falls back to the program
  // name up to its first dot: "Tool.v2.exe" gives "Tool". '%' marks placeholders in DefaultDir,
  // where the title is written.
  if (title.empty() || title.find('%') != std::string::npos) title = program.substr(0, program.find('.'));

  // A file in the way is reported before create_directories runs; the error code that call sets is
  // ignored, and the next check asks whether a folder is really there.
  if (platform::GetPathKind(folder) == platform::PathKind::File) return Report(1, folder + ": is a file, not a folder");
  std::filesystem::create_directories(folder, ec);
  if (platform::GetPathKind(folder) != platform::PathKind::Folder) return Report(1, folder + ": cannot create the folder");
  // base always ends in a separator: "out" becomes "out" plus kPathSeparator, while "out/" stays
  // as it is.
  const std::string base = text::EndsWith(folder, "/") || text::EndsWith(folder, "\\") ? folder : folder + platform::kPathSeparator;
  // All three names are checked before any is written, so an existing file stops init with nothing
  // changed.
  for (const char* name : {"setup.ini", "english.lng", "licence.txt"}) {
    if (platform::GetPathKind(base + name) != platform::PathKind::Missing)
      return Report(1, base + name + ": exists already; init writes a new setup folder and never overwrites");
  }
  // The writes run in order and stop at the first failure, whose message is left in error.
  if (!WriteTextFile(base + "setup.ini", SetupIni(title, program, NewGuid()), error) ||
      !WriteTextFile(base + "english.lng", EnglishTexts(title), error) ||
      !WriteTextFile(base + "licence.txt", Licence(title), error))
    return Report(1, error);
  // Wraps a path that holds a space in double quotes, so the printed command can be pasted.
  auto quoted = [](const std::string& s) { return s.find(' ') == std::string::npos ? s : "\"" + s + "\""; };
  printf("Wrote %ssetup.ini, english.lng and licence.txt for %s (program %s).\n"
         "Build the setup program with:\n  korrivant-pack setup %s --product %s -o setup.exe\n",
         base.c_str(), title.c_str(), program.c_str(), quoted(folder).c_str(), quoted(product_folder).c_str());
  return 0;
}

}  // namespace pack
