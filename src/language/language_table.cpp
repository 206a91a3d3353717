// The language table: the default texts, the reading order of a language file and the
// substitutions; see language_table.h.
#include "language/language_table.h"

#include "settings/settings_file.h"

#include <cstring>

#include "text/text.h"

namespace language {

namespace {

// Every slot from 1 to 82 in slot order: its key and its default text, each closed by a zero byte,
// after the "[Group]" entry of its group. "\1" in a default stands for the product's title and "\2"
// for its version, filled in at load time. One block of text, so that the installer carries no
// table of pointers for it.
const char kDefaults[] =
    "[Install]\0"
    "Window\0"        "Install '\1'\0"
    "Msg0\0"          "Required disk space:\0"
    "Msg1\0"          "Copy Program Files\0"
    "Msg2\0"          "Create Desktop Icon\0"
    "Msg3\0"          "Create Startmenu Shortcuts\0"
    "Msg4\0"          "Program will start right after Korrivant has been closed\0"
    "Msg5\0"          "Create Uninstaller Entry\0"
    "Msg6\0"          "Create additional Links\0"
    "Ready\0"         "Completed\0"
    "Help\0"          "Help\0"
    "Homepage\0"      "Homepage\0"
    "Uninstall\0"     "Uninstall\0"
    "[Page01]\0"
    "Titel\0"         "Welcome to the installation of|'\1'\0"
    "Msg1\0"          "Korrivant will now install '\1' version \2 on your computer.\0"
    "Msg2\0"          "Click 'Next' to continue installation.\0"
    "Msg3\0"          "Please close all other applications before continuing.\0"
    "CopyRight\0"     "\0"
    "[Page02]\0"
    "Titel\0"         "Licence Agreement\0"
    "Msg\0"           "Please read the following information before continuing.\0"
    "AcceptYes\0"     "I accept the agreement\0"
    "AcceptNo\0"      "I do not accept the agreement\0"
    "[Page03]\0"
    "Titel\0"         "Setup Settings\0"
    "Msg\0"           "Installation Directory, StartMenu Folder and Desktop Icon\0"
    "ProgDir\0"       "Install program in this directory:\0"
    "MenuDir\0"       "StartMenu folder for Program Shortcuts:\0"
    "NoStartMenu\0"   "Create no startmenu entry.\0"
    "DesktopIcon\0"   "Create a desktop icon\0"
    "[Page04]\0"
    "Titel\0"         "Information\0"
    "Msg\0"           "A short description of the program\0"
    "[Page05]\0"
    "Titel1\0"        "Installation of|'\1'\0"
    "Titel2\0"        "Installation finished\0"
    "Msg\0"           "Click 'Install' to start installation!\0"
    "Install\0"       "Install Program '\1'\0"
    "RunProg\0"       "Start program after closing Korrivant.\0"
    "Ready\0"         "Installation completed\0"
    "[Requester]\0"
    "RQ1_Titel\0"     "Select Start Menu Folder\0"
    "RQ1_Msg\0"       "No valid start menu folder.\0"
    "RQ2_Titel\0"     "Please select a directory\0"
    "RQ3_Titel\0"     "Select Directory\0"
    "RQ3_User\0"      "Current User\0"
    "RQ3_AllUsers\0"  "All Users\0"
    "RQ4_Titel\0"     "Korrivant - Warning\0"
    "RQ4_Msg\0"       "Close Program '\1' first!\0"
    "RQ4_Msg2\0"      "Then press OK!\0"
    "RQ5_Titel\0"     "Associate File Extension\0"
    "RQ5_Msg\0"       "Associate File Extension '$Extension' with the program?\0"
    "RQ6_Titel\0"     "Error - Copy File\0"
    "RQ6_Msg\0"       "Copying file(s) failed.\0"
    "RQ7_Titel\0"     "Error - Login\0"
    "RQ7_Msg\0"       "Login failed.\0"
    "[FileVersion]\0"
    "Window\0"        "Copy File\0"
    "FrameOld\0"      "Current File Version\0"
    "FrameNew\0"      "New File Version\0"
    "Msg\0"           "Replace the current file with this file version?\0"
    "Version\0"       "Version:\0"
    "Lang\0"          "Language:\0"
    "Desc\0"          "Description:\0"
    "NotAvailable\0"  "--- not available ---\0"
    "[StartMenu]\0"
    "IUpdater\0"      "InternetUpdater\0"
    "[LoginAdmin]\0"
    "Window\0"        "Login as administrator\0"
    "User\0"          "Username:\0"
    "Password\0"      "Password:\0"
    "[Buttons]\0"
    "Login\0"         "Login\0"
    "Next\0"          "Next\0"
    "Back\0"          "Back\0"
    "Apply\0"         "Apply\0"
    "Cancel\0"        "Cancel\0"
    "Change\0"        "Change\0"
    "Install\0"       "Install\0"
    "Finish\0"        "Exit\0"
    "Yes\0"           "Yes\0"
    "No\0"            "No\0"
    "[Uninstaller]\0"
    "Titel\0"         "uninstall Program\0"
    "Msg\0"           "Program files And registry entries will be removed.\0"
    "Version\0"       "Version\0"
    "UninstInfo\0"    "Remove the following Program from your computer:\0"
    "DelAll\0"        "Delete all(!) files in the directory (including user files).\0"
    "Error\0"         "Uninstalling Program Not possible.\0"
    "Status\0"        "Uninstalling completed.\0"
    "OK\0"            "OK\0"
    "Cancel\0"        "Cancel\0"
    "Ready\0"         "Ready\0";

// One slot's view into kDefaults. All three pointers point into the static block, so they stay
// valid for the whole run.
struct Slot {
  const char* group;  // the "[Group]" entry
  const char* key;
  const char* default_text;
};

// Splits the block above into the slots, indexed by slot number.
void SplitDefaults(Slot* slots) {
  const char* at = kDefaults;
  // The block opens with a group entry, so this empty name is replaced before slot 1 is filled.
  const char* group = "";
  // Covers slots 1 to 82 (kSlotCount - 1 is 83), leaving entries 0 and 83 of the array unset.
  for (int slot = 1; slot < kSlotCount - 1; ++slot) {
    // Each "[...]" entry met before a key becomes the current group, so every slot records the
    // last header above it. For example, slot 13 (Page01 Titel) gets "[Page01]".
    for (; *at == '['; at += std::strlen(at) + 1) group = at;
    slots[slot].group = group;
    slots[slot].key = at;
    at += std::strlen(at) + 1;
    slots[slot].default_text = at;
    at += std::strlen(at) + 1;
  }
}

// Drops the brackets: "[Install]" has length 9, so the copy starts after "[" and takes 7
// characters, giving "Install".
std::string GroupName(const Slot& slot) { return std::string(slot.group + 1, std::strlen(slot.group) - 2); }

// Walks the pattern byte by byte. With title "Tool", "Install '\1'" becomes "Install 'Tool'"; with
// an empty title it becomes "Install ''".
std::string DefaultText(const char* pattern, const std::string& title, const std::string& version) {
  std::string text;
  for (const char* at = pattern; *at; ++at) {
    if (*at == '\1') text += title;
    else if (*at == '\2') text += version;
    else text += *at;
  }
  return text;
}

// The two headings that may span lines: "|" in them stands for a line break.
bool IsHeading(int slot) { return slot == kPage01_Titel || slot == kPage05_Titel1; }

// Slot order, except that [StartMenu] IUpdater is read after the [LoginAdmin] group.
int SlotInReadingOrder(int position) {
  // Positions 59 to 62 are rotated: 59 reads slot 60, 60 reads 61, 61 reads 62 and 62 reads 59.
  // The file is therefore visited as ...58, 60, 61, 62, 59, 63..., while each value still lands in
  // its own slot.
  if (position == kStartMenu_IUpdater) return kLoginAdmin_Window;
  if (position == kLoginAdmin_Window) return kLoginAdmin_User;
  if (position == kLoginAdmin_User) return kLoginAdmin_Password;
  if (position == kLoginAdmin_Password) return kStartMenu_IUpdater;
  return position;
}

}  // namespace

LanguageTable::LanguageTable() {
  Slot slots[kSlotCount];
  SplitDefaults(slots);
  // Title and version are empty here, so a composite default shows empty quotes until Load
  // rebuilds it.
  for (int slot = 1; slot < kSlotCount - 1; ++slot)
    Store(slot, DefaultText(slots[slot].default_text, std::string(), std::string()));
}

void LanguageTable::Store(int slot, const std::string& value) {
  // For example, the Page01 heading "Welcome to the installation of|'X'" is kept as two lines.
  // SetText bypasses this step, so text set through it keeps any "|".
  slots_[slot] = IsHeading(slot) ? text::ReplaceAll(value, "|", "\n") : value;
}

void LanguageTable::Load(const std::string& path, const std::string& prog_title, const std::string& prog_version) {
  Slot slots[kSlotCount];
  SplitDefaults(slots);
  settings::SettingsFile file;
  file.Open(path, settings::Access::kRead);
  for (int position = 1; position < kSlotCount - 1; ++position) {
    int slot = SlotInReadingOrder(position);
    // The group is selected again for every slot, even when it matches the previous one, so the
    // rotated reading order needs no special handling.
    file.SelectGroup(GroupName(slots[slot]));
    // The default passed here is built with the real title and version. A key missing from the
    // file therefore yields, for example, "Install 'Tool'" rather than the empty form the
    // constructor stored.
    Store(slot, file.ReadString(slots[slot].key, DefaultText(slots[slot].default_text, prog_title, prog_version)));
  }
  file.Close();
}

LanguageFileText LanguageFileTextOf(int slot, const std::string& prog_title, const std::string& prog_version) {
  Slot slots[kSlotCount];
  SplitDefaults(slots);
  const Slot& s = slots[slot];
  bool names_product = false;
  // Any title or version mark in the pattern sets the flag. For example, slot 14 (Page01 Msg1)
  // holds both marks, while slot 15 holds neither.
  for (const char* at = s.default_text; *at; ++at) names_product |= *at == '\1' || *at == '\2';
  return {GroupName(s), s.key, DefaultText(s.default_text, prog_title, prog_version), names_product};
}

// Made on first use and never freed: the texts are needed up to the last message of the run.
LanguageTable& ProcessLanguageTable() {
  // As a function-local static, the pointer is initialized exactly once, on the first call, and
  // C++ guarantees this even when threads race.
  static LanguageTable* table = new LanguageTable();
  return *table;
}

void LoadLanguage(const std::string& path, const std::string& prog_title, const std::string& prog_version) {
  // Overwrites all 82 slots of the shared table. References obtained earlier through Text point
  // into these slots, so they now see the loaded texts.
  ProcessLanguageTable().Load(path, prog_title, prog_version);
}

std::string RunningInstanceMessage(const LanguageTable& table, const std::string& prog_title) {
  // Example: RQ4_Msg "Close $Titel now" with title "Tool" gives "Close Tool now\nThen press OK!".
  // The built-in default carries the title mark instead, which Load already filled in, so there
  // "$Titel" is not found and only the line feed and RQ4_Msg2 are added.
  return text::ReplaceAll(table.Text(kRQ4_Msg), "$Titel", prog_title) + "\n" + table.Text(kRQ4_Msg2);
}

std::string AssociationQuestion(const LanguageTable& table, const std::string& extension) {
  // Example: extension "txt" turns "'$Extension'" into "'*.txt'". The built-in default contains
  // this placeholder, so the substitution also works when no file supplied the text.
  return text::ReplaceAll(table.Text(kRQ5_Msg), "$Extension", "*." + extension);
}

}  // namespace language
