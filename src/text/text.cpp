// The shared 8-bit text rules; see text.h.
#include "text/text.h"

#include <cstdint>

namespace text {

// Besides a to z, every byte from 0xE0 to 0xFF moves down 0x20, e.g. 0xE4 becomes 0xC4.
char UpperChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || u >= 0xE0) return static_cast<char>(u - 0x20);
  return c;
}

// Besides A to Z, bytes 0xC0 to 0xDE move up 0x20. Bytes outside those ranges stay as they are.
char LowerChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE)) return static_cast<char>(u + 0x20);
  return c;
}

std::string Upper(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = UpperChar(c);
  return r;
}

std::string Lower(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = LowerChar(c);
  return r;
}

// Only A to Z are folded; bytes above 0x7F must match exactly.
static char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; }

bool EqualAsciiNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// Blanks and tabs are skipped, one sign is allowed, and reading stops at the first non-digit, so
// "12abc" gives 12. No digits give 0. The unsigned arithmetic wraps instead of overflowing, and
// "-12" becomes 0u - 12, cast back to -12.
int ReadDecimal(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  uint32_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10u + uint32_t(s[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

// Counts bars only, so "a|b|" gives 2.
int ClosedItemCount(const std::string& list) {
  int bars = 0;
  for (char c : list) bars += c == '|';
  return bars;
}

// A non-empty list without a bar counts as one item; otherwise the result is the number of bars.
int ListCount(const std::string& list) {
  if (list.empty()) return 0;
  const int bars = ClosedItemCount(list);
  return bars == 0 ? 1 : bars;
}

// The result keeps the last separator, e.g. "C:\a\b.txt" gives "C:\a\". A path without a separator
// gives "".
std::string FolderPart(const std::string& path, const char* separators) {
  const size_t last = path.find_last_of(separators);
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// A path without a separator is all file name.
std::string FileNamePart(const std::string& path, const char* separators) {
  const size_t last = path.find_last_of(separators);
  return last == std::string::npos ? path : path.substr(last + 1);
}

std::string ListItem(const std::string& list, int index) { return Field(list, '|', index); }

// Indexes start at 1. Index 0 or below, or a field past the last separator, gives "". The last
// field runs to the end, and empty fields count, so "a||c" at index 2 gives "".
std::string Field(const std::string& s, char separator, int index) {
  if (index < 1) return std::string();
  size_t start = 0;
  for (int i = 1; i < index; ++i) {
    size_t bar = s.find(separator, start);
    if (bar == std::string::npos) return std::string();
    start = bar + 1;
  }
  size_t end = s.find(separator, start);
  return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ReplaceAll(const std::string& s, const std::string& what, const std::string& with) {
  // An empty pattern would be found at the same place forever, so the text is returned unchanged.
  if (what.empty()) return s;
  std::string r;
  size_t start = 0;
  // The search resumes after each hit in the source, so replacements are never searched again. For
  // example, "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t hit; (hit = s.find(what, start)) != std::string::npos; start = hit + what.size()) {
    r.append(s, start, hit - start);
    r += with;
  }
  r.append(s, start, std::string::npos);
  return r;
}

std::string ReplaceAll(const std::string& s, const char* what, const std::string& with) {
  return ReplaceAll(s, std::string(what), with);
}

std::string ReplaceAll(const std::string& s, const char* what, const char* with) {
  return ReplaceAll(s, std::string(what), std::string(with));
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::string& s, const std::string& head) {
  return s.size() >= head.size() && s.compare(0, head.size(), head) == 0;
}

std::string WithoutTrailingSeparators(const std::string& path) {
  size_t n = path.size();
  while (n > 0 && (path[n - 1] == ' ' || path[n - 1] == '/' || path[n - 1] == '\\')) --n;
  return path.substr(0, n);
}

std::string FromUnsigned(uint32_t value) {
  // Ten digits hold the largest 32-bit value, 4294967295. The do-while writes "0" for zero.
  char digits[10];
  char* first = digits + sizeof digits;
  do { *--first = static_cast<char>('0' + value % 10u); value /= 10u; } while (value);
  return std::string(first, digits + sizeof digits);
}

std::string FromInt(int value) {
  // The magnitude comes from unsigned negation, so -2147483648 gives "2147483648" without signed
  // overflow.
  const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return value < 0 ? "-" + FromUnsigned(magnitude) : FromUnsigned(magnitude);
}

std::string ZeroPadded(int value, int width) {
  std::string digits = FromInt(value < 0 ? -value : value);
  // The sign goes before the padding: ZeroPadded(-5, 3) gives "-005".
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string Hex(uint32_t value, int digits) {
  std::string out(static_cast<size_t>(digits), '0');
  // Exactly `digits` characters are written from the low end, so Hex(0x1234, 2) gives "34".
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = "0123456789ABCDEF"[value & 15u];
  return out;
}

bool EndsInDotOrBlank(const std::string& level) {
  return !level.empty() && (level.back() == '.' || level.back() == ' ');
}

bool IsDeviceName(const std::string& level) {
  // Only the part before the first dot counts, with trailing blanks removed and uppercased, so
  // "con .txt" matches CON.
  size_t end = level.find('.');
  if (end == std::string::npos) end = level.size();
  while (end > 0 && level[end - 1] == ' ') --end;
  const std::string base = Upper(level.substr(0, end));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* device : kDevices)
    if (base == device) return true;
  if (base.size() != 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0)) return false;
  const unsigned char number = static_cast<unsigned char>(base[3]);
  // After COM or LPT, a digit 0 to 9 or one of the bytes 0xB9, 0xB2 or 0xB3 makes a device name.
  return (number >= '0' && number <= '9') || number == 0xB9 || number == 0xB2 || number == 0xB3;
}

}  // namespace text
