// Building the script text; see script_text.h.
#include "install/script_text.h"

#include "text/text.h"

namespace install {
namespace {

// Doubles each double quote, the only escape a VBScript string literal has: a"b becomes "a""b".
std::string VBScriptLiteral(const std::string& value) {
  return "\"" + text::ReplaceAll(value, "\"", "\"\"") + "\"";
}

std::string JScriptLiteral(const std::string& value) {
  std::string literal = "\"";
  for (char c : value) {
    if (c == '\\' || c == '"') literal += '\\';
    literal += c;
  }
  return literal + "\"";
}

}  // namespace

ScriptKind ScriptKindOf(const std::string& path) {
  // The last dot counts even when it lies in a folder name: a.b\run has the extension b\run and
  // gives kNone.
  size_t dot = path.find_last_of('.');
  std::string extension = dot == std::string::npos ? std::string() : text::Lower(path.substr(dot + 1));
  if (extension == "vbs") return ScriptKind::kVBScript;
  if (extension == "js") return ScriptKind::kJScript;
  return ScriptKind::kNone;
}

std::string ScriptPrologue(ScriptKind kind, const ScriptConstants& c) {
  if (kind == ScriptKind::kVBScript) {
    return "Const krProgDir = " + VBScriptLiteral(c.ProgDir) + "\r\n" +
           "Const krSetupDir = " + VBScriptLiteral(c.SetupDir) + "\r\n" +
           "Const krStartMenuDir = " + VBScriptLiteral(c.StartMenuDir) + "\r\n" +
           "Const krGUID = " + VBScriptLiteral(c.Guid) + "\r\n";
  }
  if (kind == ScriptKind::kJScript) {
    return "var krProgDir  = " + JScriptLiteral(c.ProgDir) + ";\r\n" +
           "var krSetupDir = " + JScriptLiteral(c.SetupDir) + ";\r\n" +
           "var krStartMenuDir = " + JScriptLiteral(c.StartMenuDir) + ";\r\n" +
           "var krGUID = " + JScriptLiteral(c.Guid) + ";\r\n";
  }
  return std::string();
}

void AppendScriptLines(const std::string& content, std::string& script) {
  size_t i = 0, n = content.size();
  while (i < n) {
    size_t end = content.find_first_of("\r\n", i);
    if (end == std::string::npos) end = n;
    script.append(content, i, end - i);
    script += "\r\n";
    if (end == n) break;
    // CR LF is skipped as one ending and a lone CR or LF as one. So a CR LF b LF gives a CR LF b
    // CR LF, with no empty line for the final ending. Empty content appends nothing.
    i = end + ((content[end] == '\r' && end + 1 < n && content[end + 1] == '\n') ? 2 : 1);
  }
}

}  // namespace install
