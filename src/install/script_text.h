// The text handed to the script engine: a prologue of four constants that tell a setup script
// where the product went, followed by the script file's lines.
#pragma once
#include <string>

namespace install {

enum class ScriptKind { kNone, kVBScript, kJScript };

// By the extension after the last "." of the file name, compared in lower case: vbs, js.
ScriptKind ScriptKindOf(const std::string& path);

struct ScriptConstants {
  std::string ProgDir;       // InstallDir
  std::string SetupDir;      // SetupTmpDir
  std::string StartMenuDir;  // StartMenuDir
  std::string Guid;          // ProgGuid
};

// The four declarations krProgDir, krSetupDir, krStartMenuDir and krGUID, each value written as
// a correct string literal of the language (VBScript: a double quote doubled; JScript: backslash
// and double quote escaped), so that the constants hold exactly the paths and the GUID even
// though every folder ends with a backslash. JScript declares them with "var": the classic
// engine reserves "const" and refuses to compile it. Lines end with CR LF.
std::string ScriptPrologue(ScriptKind kind, const ScriptConstants& constants);

// Appends every line of `content` (ending at CR, LF or CR LF; the last may lack an ending) to
// `script`, each followed by CR LF.
void AppendScriptLines(const std::string& content, std::string& script);

}  // namespace install
