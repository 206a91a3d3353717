// The LanguageTable: the 84 user-interface texts of the installer (slots 1 to 82 used), their
// English defaults, the loading from a language file and the substitutions made when a text is
// shown. Every text a user sees comes from here.
#pragma once
#include <cstdint>
#include <string>


namespace language {

// Slots named by the group and key of the language file ([Requester] keys by key alone).
enum TextId : uint8_t {
  // [Install]
  kInstall_Window = 1, kInstall_Msg0 = 2, kInstall_Msg1 = 3, kInstall_Msg2 = 4, kInstall_Msg3 = 5,
  kInstall_Msg4 = 6, kInstall_Msg5 = 7, kInstall_Msg6 = 8, kInstall_Ready = 9, kInstall_Help = 10,
  kInstall_Homepage = 11, kInstall_Uninstall = 12,
  // [Page01]
  kPage01_Titel = 13, kPage01_Msg1 = 14, kPage01_Msg2 = 15, kPage01_Msg3 = 16, kPage01_CopyRight = 17,
  // [Page02]
  kPage02_Titel = 18, kPage02_Msg = 19, kPage02_AcceptYes = 20, kPage02_AcceptNo = 21,
  // [Page03]
  kPage03_Titel = 22, kPage03_Msg = 23, kPage03_ProgDir = 24, kPage03_MenuDir = 25, kPage03_NoStartMenu = 26,
  kPage03_DesktopIcon = 27,
  // [Page04]
  kPage04_Titel = 28, kPage04_Msg = 29,
  // [Page05]
  kPage05_Titel1 = 30, kPage05_Titel2 = 31, kPage05_Msg = 32, kPage05_Install = 33, kPage05_RunProg = 34,
  kPage05_Ready = 35,
  // [Requester]
  kRQ1_Titel = 36, kRQ1_Msg = 37, kRQ2_Titel = 38, kRQ3_Titel = 39, kRQ3_User = 40, kRQ3_AllUsers = 41,
  kRQ4_Titel = 42, kRQ4_Msg = 43, kRQ4_Msg2 = 44, kRQ5_Titel = 45, kRQ5_Msg = 46, kRQ6_Titel = 47,
  kRQ6_Msg = 48, kRQ7_Titel = 49, kRQ7_Msg = 50,
  // [FileVersion]
  kFileVersion_Window = 51, kFileVersion_FrameOld = 52, kFileVersion_FrameNew = 53, kFileVersion_Msg = 54,
  kFileVersion_Version = 55, kFileVersion_Lang = 56, kFileVersion_Desc = 57, kFileVersion_NotAvailable = 58,
  // [StartMenu]
  kStartMenu_IUpdater = 59,
  // [LoginAdmin]
  kLoginAdmin_Window = 60, kLoginAdmin_User = 61, kLoginAdmin_Password = 62,
  // [Buttons]
  kButtons_Login = 63, kButtons_Next = 64, kButtons_Back = 65, kButtons_Apply = 66, kButtons_Cancel = 67,
  kButtons_Change = 68, kButtons_Install = 69, kButtons_Finish = 70, kButtons_Yes = 71, kButtons_No = 72,
  // [Uninstaller]
  kUninstaller_Titel = 73, kUninstaller_Msg = 74, kUninstaller_Version = 75, kUninstaller_UninstInfo = 76,
  kUninstaller_DelAll = 77, kUninstaller_Error = 78, kUninstaller_Status = 79, kUninstaller_OK = 80,
  kUninstaller_Cancel = 81, kUninstaller_Ready = 82,
};
constexpr int kSlotCount = 84;

class LanguageTable {
 public:
  // Every slot holds its default; the composite defaults are built with an empty title and version.
  LanguageTable();
  // Fills slots 1 to 82 from the language file at `path`, opened for reading only. A missing
  // file, group or key gives the slot its default text, the composite defaults built from
  // `prog_title` and `prog_version`.
  void Load(const std::string& path, const std::string& prog_title, const std::string& prog_version);
  const std::string& Text(TextId id) const { return slots_[id]; }
  // Replaces one text: the uninstaller fills the logon window's texts from uninstall.dat.
  void SetText(TextId id, const std::string& text) { slots_[id] = text; }

 private:
  // Keeps the text; in the two headings "|" becomes a line feed.
  void Store(int slot, const std::string& value);
  std::string slots_[kSlotCount];
};

// The table of the process, alive from start-up to the end of the run.
LanguageTable& ProcessLanguageTable();
inline const std::string& Text(TextId id) { return ProcessLanguageTable().Text(id); }
// Loads the process's table.
void LoadLanguage(const std::string& path, const std::string& prog_title, const std::string& prog_version);

// One text of a language file: where it stands and its English default, the composite defaults
// built from `prog_title` and `prog_version`. For the builder, which checks and writes language
// files; the installer reads its files through LanguageTable::Load.
struct LanguageFileText {
  std::string group, key, default_text;
  bool names_product;  // the default holds the title or the version
};
// The text of `slot` (1 to 82, in the order of the file's groups).
LanguageFileText LanguageFileTextOf(int slot, const std::string& prog_title, const std::string& prog_version);

// The running-instance warning: RQ4_Msg with every "$Titel" replaced by the title, a line feed,
// then RQ4_Msg2.
std::string RunningInstanceMessage(const LanguageTable& table, const std::string& prog_title);
// The file association question: RQ5_Msg with every "$Extension" replaced by "*." and the extension.
std::string AssociationQuestion(const LanguageTable& table, const std::string& extension);

}  // namespace language
