// The language choice window, shown when a setup offers several languages and none matches the
// user's. Windows only.
#pragma once
#include <string>
#include <vector>

namespace language {

// Control numbers of the window, used as the controls' Win32 identifiers.
constexpr int kLanguageListControl = 42;
constexpr int kLanguageOkControl = 43;

// Shows the window with one item per entry (a blank, then the file name up to its first ".")
// and waits for OK or a close request. Returns the index of the chosen entry, or -1 when the
// window was closed or could not be created.
int LanguageSelectionWindow(const std::vector<std::string>& file_names);

}  // namespace language
