// The language list rules and the matching by language id; see language_choice.h.
#include "language/language_choice.h"

#include "text/text.h"

namespace language {

int LanguageEntryCount(const std::string& list) { return text::ClosedItemCount(list); }

std::vector<std::string> LanguageFileNames(const std::string& list) {
  std::vector<std::string> names;
  // ListItem counts entries from 1, so the loop runs from 1 to n inclusive.
  for (int i = 1, n = LanguageEntryCount(list); i <= n; ++i)
    names.push_back(text::Field(text::ListItem(list, i), '#', 1));
  return names;
}

// Example: 0x0409 & 0x1FF = 9, which matches an entry such as "english.lng#9".
int UserLanguageId(unsigned user_default_lang_id) { return static_cast<int>(user_default_lang_id & 0x1FF); }

std::string ChooseLanguageByUser(const std::string& list, unsigned user_default_lang_id) {
  const int wanted = UserLanguageId(user_default_lang_id);
  std::string chosen;
  for (int i = 1, n = LanguageEntryCount(list); i <= n; ++i) {
    std::string entry = text::ListItem(list, i);
    // There is no break, so when two entries carry the same number the later one wins.
    if (text::ReadDecimal(text::Field(entry, '#', 2)) == wanted) chosen = text::Field(entry, '#', 1);
  }
  return chosen;
}

LanguageChoice ChooseLanguage(const std::string& list, unsigned user_default_lang_id) {
  LanguageChoice choice;
  // A list with one entry or none skips the matching entirely, so language_id stays 0 and ask_user
  // stays false.
  if (LanguageEntryCount(list) < 2) {
    choice.file = text::Field(text::ListItem(list, 1), '#', 1);
    return choice;
  }
  choice.language_id = UserLanguageId(user_default_lang_id);
  choice.file = ChooseLanguageByUser(list, user_default_lang_id);
  // An empty file name is the only sign of no match, so a matching entry whose file part is empty
  // also leads to asking.
  choice.ask_user = choice.file.empty();
  return choice;
}

}  // namespace language
