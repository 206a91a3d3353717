// How the text of a settings file splits into lines: where a line ends, and what makes a line
// a comment, a group header or a key line. SettingsFile reads its files through it, and the
// builder's setup checks use it to name the line of every group and key they report.
#pragma once
#include <cstddef>

namespace settings {

enum class LineKind : unsigned char { Group, Comment, Key };

// One kept line, pointing into the text it was split from. `number` counts the lines as an
// editor does (a CR LF pair, a lone CR or a lone LF ends one), from 1.
struct LineView {
  LineKind kind;
  const char* name;  // group name, comment text or key
  size_t name_size;
  const char* value;  // key lines: the text after "=", leading blanks and tabs removed
  size_t value_size;
  bool closed;  // group headers: the "]" is there
  int number;  // 1 when not counted
};

// The three bytes that mark a UTF-8 file.
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// Calls `keep(const LineView&)` for every line that is not blank, in file order. A line ends at
// CR, LF or a zero byte; leading blanks and tabs do not count. ";" starts a comment (one blank
// after it dropped), "[" a group header up to the first "]" (a missing "]" is accepted), and
// anything else is a key up to the first "=" (trailing blanks dropped) with the rest of the line
// as its value; a line without "=" is a key with an empty value. Line numbers are counted only
// when `kNumbered` is set (the installer needs none).
template <bool kNumbered, typename Keep>
void SplitSettingsLines(const char* text, size_t size, Keep&& keep) {
  auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  auto is_line_end = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  int number = 1;
  size_t at = 0;
  while (at < size) {
    for (; at < size && is_line_end(text[at]); ++at) {
      if (kNumbered && (text[at] == '\n' || (text[at] == '\r' && (at + 1 == size || text[at + 1] != '\n')))) ++number;
    }
    size_t end = at;
    while (end < size && !is_line_end(text[end])) ++end;
    while (at < end && is_blank(text[at])) ++at;
    if (at < end) {
      LineView line{LineKind::Key, nullptr, 0, text + end, 0, false, number};
      if (text[at] == ';') {
        ++at;
        if (at < end && text[at] == ' ') ++at;
        line.kind = LineKind::Comment;
        line.name = text + at;
        line.name_size = end - at;
      } else if (text[at] == '[') {
        size_t close = ++at;
        while (close < end && text[close] != ']') ++close;
        line.kind = LineKind::Group;
        line.name = text + at;
        line.name_size = close - at;
        line.closed = close < end;
      } else {
        size_t equals = at;
        while (equals < end && text[equals] != '=') ++equals;
        size_t key_end = equals;
        while (key_end > at && is_blank(text[key_end - 1])) --key_end;
        line.name = text + at;
        line.name_size = key_end - at;
        if (equals < end) {
          size_t value = equals + 1;
          while (value < end && is_blank(text[value])) ++value;
          line.value = text + value;
          line.value_size = end - value;
        }
      }
      keep(static_cast<const LineView&>(line));
    }
    at = end;
  }
}

}  // namespace settings
