// Reads a shortcut file back through the shell link object, for tests under Wine.
#pragma once
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <windows.h>

#include <string>

namespace support {

struct LinkData {
  std::string path, arguments, working_folder, icon_file;
  int icon_index = -99;
  int show = -1;
};

// False when the file is not a shortcut that the shell can load.
inline bool ReadLink(const std::string& link_file, LinkData& data) {
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  bool ok = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      WCHAR wide[MAX_PATH * 2] = {0};
      MultiByteToWideChar(CP_ACP, 0, link_file.c_str(), -1, wide, MAX_PATH * 2 - 1);
      if (SUCCEEDED(file->Load(wide, STGM_READ))) {
        char buffer[MAX_PATH * 2] = {0};
        link->GetPath(buffer, sizeof buffer, nullptr, SLGP_RAWPATH);
        data.path = buffer;
        link->GetArguments(buffer, sizeof buffer);
        data.arguments = buffer;
        link->GetWorkingDirectory(buffer, sizeof buffer);
        data.working_folder = buffer;
        link->GetIconLocation(buffer, sizeof buffer, &data.icon_index);
        data.icon_file = buffer;
        link->GetShowCmd(&data.show);
        ok = true;
      }
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return ok;
}

}  // namespace support
