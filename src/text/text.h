// The 8-bit text rules every module shares: letter casing, decimal reading, "|" lists and the
// "#" and "|" field splitting, path parts, placeholder replacement. Text is bytes in the ANSI code
// page.
#pragma once
#include <cstdint>
#include <string>

namespace text {

// Upper-casing maps "a".."z" and 0xE0..0xFF down by 0x20; nothing else changes.
char UpperChar(char c);
// Lower-casing maps "A".."Z" and 0xC0..0xDE up by 0x20; nothing else changes.
char LowerChar(char c);
std::string Upper(const std::string& s);
std::string Lower(const std::string& s);

// True when the two texts are equal except for the case of the letters A to Z.
bool EqualAsciiNoCase(const std::string& a, const std::string& b);

// Reads a decimal integer: leading blanks and tabs skipped, an optional sign, then the digits up
// to the first other character. No digits give 0. Overflow wraps as 32-bit arithmetic would.
int ReadDecimal(const std::string& s);

// Number of "|" characters: the entries of a list that closes every entry with "|".
int ClosedItemCount(const std::string& list);
// Number of items of a "|"-closed list: the number of "|" characters, or 1 when the list is not
// empty but holds none. An empty list has 0 items.
int ListCount(const std::string& list);
// Item i (1-based) of a "|"-closed list: the text between the (i-1)-th and the i-th "|".
// Item 1 of a list without "|" is the whole list.
std::string ListItem(const std::string& list, int index);

// Field i (1-based) of a text whose fields are separated by `separator`; a missing field is "".
std::string Field(const std::string& s, char separator, int index);

// Replaces every occurrence of `what` (case-sensitive, left to right, not rescanned) by `with`.
std::string ReplaceAll(const std::string& s, const std::string& what, const std::string& with);
// The same for a `what` (and `with`) written in the code: its text is made here, not at every call.
std::string ReplaceAll(const std::string& s, const char* what, const std::string& with);
std::string ReplaceAll(const std::string& s, const char* what, const char* with);

bool EndsWith(const std::string& s, const std::string& tail);
bool StartsWith(const std::string& s, const std::string& head);

// Path parts. Paths the installer builds itself separate their levels with "\" alone; names that
// come from elsewhere (package entries, program paths) may use "/" as well.
inline constexpr char kPathSeparators[] = "\\/";
inline constexpr char kBackslash[] = "\\";
// The text up to and including the last separator; "" when there is none.
std::string FolderPart(const std::string& path, const char* separators = kPathSeparators);
// The text after the last separator; all of it when there is none.
std::string FileNamePart(const std::string& path, const char* separators = kPathSeparators);

// Removes trailing blanks, slashes and backslashes, as folder creation wants its paths.
std::string WithoutTrailingSeparators(const std::string& path);

// "%d" formatting of a signed 32-bit number.
std::string FromInt(int value);
// "%u" formatting of an unsigned 32-bit number.
std::string FromUnsigned(uint32_t value);
// A number of at least `width` digits with leading zeros ("%0*d" for value >= 0).
std::string ZeroPadded(int value, int width);
// The low `digits` hexadecimal digits of a value, upper case ("%0*X").
std::string Hex(uint32_t value, int digits);

// Windows' reading of one level of a path. Windows drops trailing dots and blanks from a name:
// a level of only dots and blanks names the folder itself or its parent, and "trail." is the file
// "trail". True when `level` ends in a dot or a blank.
bool EndsInDotOrBlank(const std::string& level);
// True when Windows opens a device in place of a file for `level`, in every folder and in any
// case, alone or with an extension: it cuts the name at the first dot and drops the blanks before
// it ("nul.txt", "com1.tar.gz" and "nul .txt" are all devices). COM and LPT are reserved with the
// digits 0 to 9 (no device answers to COM0 and LPT0, but Windows lists them as reserved) and with
// the superscript digits 1, 2 and 3, which Windows counts as port numbers too; in 8-bit text these
// are 0xB9, 0xB2 and 0xB3.
bool IsDeviceName(const std::string& level);

}  // namespace text
