// Shortcut files (.lnk), written through the shell's link object: the one writer of shortcuts.
// Windows only.
#pragma once
#include <string>

namespace platform {

struct ShortcutSpec {
  std::string target;          // file the shortcut opens, or an address
  std::string link_file;       // full path of the .lnk file; its folder must exist
  std::string working_folder;  // may be empty
  std::string arguments;       // may be empty
  int show_command = 1;        // every caller passes 1, a normal window
  std::string description;     // every caller passes ""
  int hotkey = 0;              // every caller passes 0
  std::string icon_file = "|";  // "|" means the target itself
  int icon_index = 0;          // -1 is taken as 0
};

// The icon of web links (start-menu homepage links, web-link tasks that name no icon): a fixed
// path, whatever the Windows folder is.
inline constexpr char kWebLinkIcon[] = "C:\\WINDOWS\\system32\\url.dll";

// Returns 1 when the link object was created and its file interface obtained (the shortcut was
// then saved, or saving failed silently), 0 otherwise. An existing file of the name is replaced.
int CreateShortcut(const ShortcutSpec& shortcut);

}  // namespace platform
