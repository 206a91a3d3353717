// CreateShortcut through the shell link object, IShellLinkA and IPersistFile.
#include "install/shortcut.h"

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include "platform/com_ids.h"

namespace install {

int CreateShortcut(const ShortcutSpec& shortcut) {
  // An icon file of "|" means the target itself, and an icon index of -1 is taken as 0.
  const std::string& icon_file = shortcut.icon_file == "|" ? shortcut.target : shortcut.icon_file;
  int icon_index = shortcut.icon_index == -1 ? 0 : shortcut.icon_index;
  // Each call pairs CoInitialize with the CoUninitialize at its end.
  CoInitialize(nullptr);
  int result = 0;
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(platform::kShellLinkClass, nullptr, CLSCTX_INPROC_SERVER, platform::kShellLinkAId,
                                 reinterpret_cast<void**>(&link)))) {
    link->SetPath(shortcut.target.c_str());
    link->SetArguments(shortcut.arguments.c_str());
    link->SetWorkingDirectory(shortcut.working_folder.c_str());
    link->SetDescription(shortcut.description.c_str());
    link->SetShowCmd(shortcut.show_command);
    link->SetHotkey(static_cast<WORD>(shortcut.hotkey));
    link->SetIconLocation(icon_file.c_str(), icon_index);
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(platform::kPersistFileId, reinterpret_cast<void**>(&file)))) {
      WCHAR wide[MAX_PATH * 2] = {0};
      // Length -1 converts the terminating zero too. At most MAX_PATH*2-1 characters are written,
      // so the buffer's last element stays zero.
      MultiByteToWideChar(CP_ACP, 0, shortcut.link_file.c_str(), -1, wide, MAX_PATH * 2 - 1);
      file->Save(wide, TRUE);
      file->Release();
      // The result is 1 once IPersistFile was obtained; the HRESULT of Save is not looked at.
      result = 1;
    }
    link->Release();
  }
  CoUninitialize();
  return result;
}

}  // namespace install
