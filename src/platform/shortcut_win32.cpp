// CreateShortcut through the shell link object, IShellLinkA and IPersistFile.
#include "platform/shortcut.h"

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include "platform/com_ids_win32.h"
#include "platform/handles_win32.h"
#include "platform/log.h"

namespace platform {

int CreateShortcut(const ShortcutSpec& shortcut) {
  // The reference binds to either the target or the spec's icon_file, and both outlive the call.
  const std::string& icon_file = shortcut.icon_file == "|" ? shortcut.target : shortcut.icon_file;
  int icon_index = shortcut.icon_index == -1 ? 0 : shortcut.icon_index;
  CoInitialize(nullptr);
  // Declared before the interfaces, so that it runs after they are released.
  const platform::ScopeExit uninitialize([] { CoUninitialize(); });
  int result = 0;
  platform::ComPtr<IShellLinkA> link;
  if (SUCCEEDED(CoCreateInstance(platform::kShellLinkClass, nullptr, CLSCTX_INPROC_SERVER, platform::kShellLinkAId,
                                 link.put_void()))) {
    link->SetPath(shortcut.target.c_str());
    link->SetArguments(shortcut.arguments.c_str());
    link->SetWorkingDirectory(shortcut.working_folder.c_str());
    link->SetDescription(shortcut.description.c_str());
    link->SetShowCmd(shortcut.show_command);
    link->SetHotkey(static_cast<WORD>(shortcut.hotkey));
    link->SetIconLocation(icon_file.c_str(), icon_index);
    platform::ComPtr<IPersistFile> file;
    if (SUCCEEDED(link->QueryInterface(platform::kPersistFileId, file.put_void()))) {
      // The buffer is zero-filled and the conversion is limited to one element less than its size,
      // so the wide path is always terminated.
      WCHAR wide[MAX_PATH * 2] = {0};
      MultiByteToWideChar(CP_ACP, 0, shortcut.link_file.c_str(), -1, wide, MAX_PATH * 2 - 1);
      // Save with TRUE replaces any existing file of the name and makes it the link's current
      // file.
      const bool saved = SUCCEEDED(file->Save(wide, TRUE));
      platform::Log(saved ? "link created: " : "link not saved: ", shortcut.link_file, " -> " + shortcut.target);
      // A result of 1 is returned whether or not Save succeeded, and only the log line tells the
      // two apart.
      result = 1;
    }
  }
  // This is reached only when the link object or its IPersistFile interface could not be obtained.
  if (!result) platform::Log("link not created: ", shortcut.link_file);
  return result;
}

}  // namespace platform
