// The names of setup.ini: every group and key the installer reads, with the form of its value.
// The installer's readers take their names from here, and the builder's checks know a setup
// description by the table below, so that the two cannot drift apart.
#pragma once
#include <cstdint>

namespace setup {
namespace ini {

// Groups ("StartMenue" is spelled so).
constexpr const char* kInfo = "Info";
constexpr const char* kSettings = "Settings";
constexpr const char* kStartMenue = "StartMenue";
constexpr const char* kTask = "Task";
constexpr const char* kUserTask = "UserTask";

// [Info]
constexpr const char* kTitel = "Titel";
constexpr const char* kVersion = "Version";
constexpr const char* kGuid = "GUID";
constexpr const char* kPrgSize = "PrgSize";
constexpr const char* kPrgFlag = "PrgFlag";
constexpr const char* kWeb = "Web";
constexpr const char* kDate = "Date";
constexpr const char* kAuthor = "Author";
constexpr const char* kEMail = "EMail";
// [Settings]
constexpr const char* kLanguage = "Language";
constexpr const char* kProgExe = "ProgExe";
constexpr const char* kSplit = "Split";
constexpr const char* kDefaultDir = "DefaultDir";  // also in [StartMenue]
constexpr const char* kNoCopyExt = "NoCopyExt";
constexpr const char* kIconId = "IconID";  // written by builders, not read
// [StartMenue]
constexpr const char* kProgLink = "ProgLink";
constexpr const char* kHelp = "Help";
constexpr const char* kUrl = "URL";
constexpr const char* kExe = "Exe";
constexpr const char* kIUpdater = "IUpdater";
constexpr const char* kUnistall = "Unistall";  // spelled so
// [Task]
constexpr const char* kMutexString = "MutexString";
constexpr const char* kDesktop = "Desktop";
constexpr const char* kProgParameter = "ProgParameter";
constexpr const char* kStartProg = "StartProg";
constexpr const char* kReboot = "Reboot";
constexpr const char* kNoUninstall = "NoUninstall";
constexpr const char* kStartMenu = "StartMenu";
constexpr const char* kScriptFile = "ScriptFile";
constexpr const char* kNoDelAll = "NoDelAll";  // read by the builder, for uninstall.dat
// [UserTask]
constexpr const char* kBeforeSetup = "BeforeSetup";
constexpr const char* kBeforeParam = "BeforeParam";
constexpr const char* kWhileSetup = "WhileSetup";
constexpr const char* kWhileParam = "WhileParam";
constexpr const char* kAfterSetup = "AfterSetup";
constexpr const char* kAfterParam = "AfterParam";
constexpr const char* kUninst1Prog = "Uninst1Prog";
constexpr const char* kUninst1Param = "Uninst1Param";
constexpr const char* kUninst2Prog = "Uninst2Prog";
constexpr const char* kUninst2Param = "Uninst2Param";
constexpr const char* kNumber = "Number";
// Task1 ... TaskN: the prefix and the line's number in decimal, without leading zeros.
constexpr const char* kTaskLinePrefix = "Task";

}  // namespace ini

enum class KeyForm : uint8_t {
  Text,
  Number,       // a decimal number, all 32 bits count
  Flag,         // a decimal number of which only the low 8 bits count
  TaskCount,    // UserTask/Number: the low 16 bits count
};
// What a text names, where the installer will look for it.
enum class KeyTarget : uint8_t { None, ProductFile, SetupFile };

struct DescriptionKey {
  const char* group;
  const char* key;
  KeyForm form;
  KeyTarget target;
};

// Every key of setup.ini the installer reads (and IconID, which it passes over), group by group.
// The task lines Task1 ... TaskN of [UserTask] are not listed.
constexpr DescriptionKey kDescriptionKeys[] = {
    {ini::kInfo, ini::kTitel, KeyForm::Text, KeyTarget::None},
    {ini::kInfo, ini::kVersion, KeyForm::Text, KeyTarget::None},
    {ini::kInfo, ini::kGuid, KeyForm::Text, KeyTarget::None},
    {ini::kInfo, ini::kPrgSize, KeyForm::Text, KeyTarget::None},
    {ini::kInfo, ini::kPrgFlag, KeyForm::Number, KeyTarget::None},
    {ini::kInfo, ini::kWeb, KeyForm::Text, KeyTarget::None},
    {ini::kInfo, ini::kDate, KeyForm::Text, KeyTarget::None},
    {ini::kInfo, ini::kAuthor, KeyForm::Text, KeyTarget::None},
    {ini::kInfo, ini::kEMail, KeyForm::Text, KeyTarget::None},
    {ini::kSettings, ini::kLanguage, KeyForm::Text, KeyTarget::None},
    {ini::kSettings, ini::kProgExe, KeyForm::Text, KeyTarget::ProductFile},
    {ini::kSettings, ini::kSplit, KeyForm::Flag, KeyTarget::None},
    {ini::kSettings, ini::kDefaultDir, KeyForm::Text, KeyTarget::None},
    {ini::kSettings, ini::kNoCopyExt, KeyForm::Text, KeyTarget::None},
    {ini::kSettings, ini::kIconId, KeyForm::Text, KeyTarget::None},
    {ini::kStartMenue, ini::kDefaultDir, KeyForm::Text, KeyTarget::None},
    {ini::kStartMenue, ini::kProgLink, KeyForm::Text, KeyTarget::None},
    {ini::kStartMenue, ini::kHelp, KeyForm::Text, KeyTarget::ProductFile},
    {ini::kStartMenue, ini::kUrl, KeyForm::Text, KeyTarget::None},
    {ini::kStartMenue, ini::kExe, KeyForm::Text, KeyTarget::ProductFile},
    {ini::kStartMenue, ini::kIUpdater, KeyForm::Flag, KeyTarget::None},
    {ini::kStartMenue, ini::kUnistall, KeyForm::Flag, KeyTarget::None},
    {ini::kTask, ini::kMutexString, KeyForm::Text, KeyTarget::None},
    {ini::kTask, ini::kDesktop, KeyForm::Number, KeyTarget::None},
    {ini::kTask, ini::kProgParameter, KeyForm::Text, KeyTarget::None},
    {ini::kTask, ini::kStartProg, KeyForm::Flag, KeyTarget::None},
    {ini::kTask, ini::kReboot, KeyForm::Flag, KeyTarget::None},
    {ini::kTask, ini::kNoUninstall, KeyForm::Flag, KeyTarget::None},
    {ini::kTask, ini::kStartMenu, KeyForm::Flag, KeyTarget::None},
    {ini::kTask, ini::kScriptFile, KeyForm::Text, KeyTarget::SetupFile},
    {ini::kUserTask, ini::kBeforeSetup, KeyForm::Text, KeyTarget::SetupFile},
    {ini::kUserTask, ini::kBeforeParam, KeyForm::Text, KeyTarget::None},
    {ini::kUserTask, ini::kWhileSetup, KeyForm::Text, KeyTarget::SetupFile},
    {ini::kUserTask, ini::kWhileParam, KeyForm::Text, KeyTarget::None},
    {ini::kUserTask, ini::kAfterSetup, KeyForm::Text, KeyTarget::SetupFile},
    {ini::kUserTask, ini::kAfterParam, KeyForm::Text, KeyTarget::None},
    {ini::kUserTask, ini::kUninst1Prog, KeyForm::Text, KeyTarget::None},
    {ini::kUserTask, ini::kUninst1Param, KeyForm::Text, KeyTarget::None},
    {ini::kUserTask, ini::kUninst2Prog, KeyForm::Text, KeyTarget::None},
    {ini::kUserTask, ini::kUninst2Param, KeyForm::Text, KeyTarget::None},
    {ini::kUserTask, ini::kNumber, KeyForm::TaskCount, KeyTarget::None},
};

}  // namespace setup
