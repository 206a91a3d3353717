// Which language file a setup speaks: the rules of the language list ("english.lng#9|german.lng#7|")
// and the matching against the user's language. The choice window itself is in selection_window.h.
#pragma once
#include <string>
#include <vector>

namespace language {

// Every entry is closed by "|", so a list has as many entries as "|" characters; text after the
// last "|" is no entry.
int LanguageEntryCount(const std::string& list);
// The file names (text before the first "#") of the entries, in list order.
std::vector<std::string> LanguageFileNames(const std::string& list);

// The language id the installer compares: the user's default language id with only its low nine
// bits kept (not the ten bits of a primary language id).
int UserLanguageId(unsigned user_default_lang_id);
// The file name of the last entry whose number (between its first and second "#") equals
// UserLanguageId(user_default_lang_id); "" when none does.
std::string ChooseLanguageByUser(const std::string& list, unsigned user_default_lang_id);

struct LanguageChoice {
  std::string file;      // the chosen file, relative to the temporary folder; "" when none
  int language_id = 0;   // set only when the list has two or more entries
  bool ask_user = false; // several entries and none matches: the choice window decides
};
// With fewer than two entries the first entry's file name, unmatched; otherwise the match for the
// user's language, or a request to ask.
LanguageChoice ChooseLanguage(const std::string& list, unsigned user_default_lang_id);

}  // namespace language
