// The portable rules of the replace question: version size limit, translation key, summary
// fields, the date text, the window title and the rows shown for each file.
#include "tasks/replace_file.h"

#include "text/text.h"

namespace tasks {

bool ReplacesUnattended(uint64_t setup_file_version, uint64_t existing_version) {
  // Zero on either side means no version data; 0x0001000200000000 over 0x0001000100000000
  // replaces, while equal versions keep the existing file.
  return setup_file_version != 0 && existing_version != 0 && setup_file_version > existing_version;
}

// 0 and 0x8000 both give 0; 0x7FFF is kept.
uint32_t UsableVersionSize(uint32_t reported) { return reported >= 1 && reported <= 0x7FFF ? reported : 0; }

std::string TranslationKey(uint16_t language, uint16_t code_page) {
  // Language 0x0409 with code page 0x04B0 gives "040904B0".
  return text::Hex(language, 4) + text::Hex(code_page, 4);
}

std::string VersionSummary(const std::string& version, const std::string& description, const std::string& language) {
  return version + "|" + description + "|" + language;
}

std::string DateText(int year, int month, int day, int hour, int minute) {
  using text::ZeroPadded;
  return ZeroPadded(year, 4) + "-" + ZeroPadded(month, 2) + "-" + ZeroPadded(day, 2) + "  " + ZeroPadded(hour, 2) + ":" +
         ZeroPadded(minute, 2);
}

std::string ReplaceWindowTitle(const std::string& window_text, const std::string& source_path) {
  return " " + window_text + "  '" + text::FileNamePart(source_path, text::kBackslash) + "'";
}

ReplaceRows ReplaceRowsOf(const std::string& summary, const std::string& date_text, const std::string& not_available) {
  auto field_or = [&](int index, const std::string& fallback) {
    std::string value = text::Field(summary, '|', index);
    return value.empty() ? fallback : value;
  };
  // The summary is version|description|language, so field 1 is the version, 3 the language and 2
  // the description; an empty summary gives the date and not_available twice.
  return {field_or(1, date_text), field_or(3, not_available), field_or(2, not_available)};
}

}  // namespace tasks
