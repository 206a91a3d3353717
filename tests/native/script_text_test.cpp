/*
 * Tests three pieces of script text handling. The first picks the script kind from a path's
 * extension. The second builds the prologue of installer constants in VBScript or JScript syntax.
 * The third appends content so that every line ends with CR LF.
 */
#include "install/script_text.h"

#include <gtest/gtest.h>

namespace {

// The extension is matched regardless of case and must end the path: "x.vbs.bak", a bare "js" and
// "dir.js\\file" all give kNone.
TEST(ScriptText, KindByLowerCaseExtension) {
  struct { const char* path; install::ScriptKind kind; } cases[] = {
      {"C:\\T\\Setup.VBS", install::ScriptKind::kVBScript}, {"a.js", install::ScriptKind::kJScript},
      {"setup.txt", install::ScriptKind::kNone}, {"x.vbs.bak", install::ScriptKind::kNone},
      {"js", install::ScriptKind::kNone}, {"dir.js\\file", install::ScriptKind::kNone},
  };
  for (auto& c : cases) EXPECT_EQ(install::ScriptKindOf(c.path), c.kind) << c.path;
}

// VBScript keeps backslashes and doubles each quote, while JScript escapes both with a backslash;
// kNone yields no text at all.
TEST(ScriptText, PrologueValuesAreExactLiterals) {
  install::ScriptConstants c{"C:\\Prog \"Q\"\\", "C:\\Tmp\\", "", "{G}"};
  EXPECT_EQ(install::ScriptPrologue(install::ScriptKind::kVBScript, c),
            "Const krProgDir = \"C:\\Prog \"\"Q\"\"\\\"\r\n"
            "Const krSetupDir = \"C:\\Tmp\\\"\r\n"
            "Const krStartMenuDir = \"\"\r\n"
            "Const krGUID = \"{G}\"\r\n");
  EXPECT_EQ(install::ScriptPrologue(install::ScriptKind::kJScript, c),
            "var krProgDir  = \"C:\\\\Prog \\\"Q\\\"\\\\\";\r\n"
            "var krSetupDir = \"C:\\\\Tmp\\\\\";\r\n"
            "var krStartMenuDir = \"\";\r\n"
            "var krGUID = \"{G}\";\r\n");
  EXPECT_EQ(install::ScriptPrologue(install::ScriptKind::kNone, c), "");
}

// CR LF, a lone LF and a lone CR each end one line, a last line without a break still gets CR LF,
// and empty content appends nothing.
TEST(ScriptText, EveryLineEndsWithCrLf) {
  struct { const char* content; const char* script; } cases[] = {
      {"", ""}, {"a", "a\r\n"}, {"a\nb\n", "a\r\nb\r\n"}, {"a\r\nb", "a\r\nb\r\n"},
      {"a\rb\r\n\nc", "a\r\nb\r\n\r\nc\r\n"}, {"\n", "\r\n"},
  };
  for (auto& c : cases) {
    std::string script;
    install::AppendScriptLines(c.content, script);
    EXPECT_EQ(script, c.script) << c.content;
  }
}

}  // namespace
