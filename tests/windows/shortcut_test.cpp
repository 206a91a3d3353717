// Shortcuts written by CreateShortcut under Wine, read back through the shell link object.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "install/shortcut.h"
#include "platform/file.h"
#include "startup/temp_folder.h"

namespace {

struct LinkData {
  std::string path, arguments, working_folder, icon_file;
  int icon_index = -99, show = -1;
};

bool ReadLink(const std::string& link_file, LinkData& data) {
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  bool ok = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      WCHAR wide[MAX_PATH];
      MultiByteToWideChar(CP_ACP, 0, link_file.c_str(), -1, wide, MAX_PATH);
      if (SUCCEEDED(file->Load(wide, STGM_READ))) {
        char buffer[MAX_PATH] = {0};
        link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH);
        data.path = buffer;
        link->GetArguments(buffer, MAX_PATH);
        data.arguments = buffer;
        link->GetWorkingDirectory(buffer, MAX_PATH);
        data.working_folder = buffer;
        link->GetIconLocation(buffer, MAX_PATH, &data.icon_index);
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

TEST(Shortcut, WritesEveryFieldAndReplacesAnExistingLink) {
  std::string dir = startup::NewSetupTmpDir();
  ASSERT_TRUE(startup::CreateTempFolder(dir));
  install::ShortcutSpec spec;
  spec.target = dir + "viewer.exe";
  spec.link_file = dir + "My Viewer.lnk";
  spec.working_folder = dir;
  spec.arguments = "/fast \"x y\"";
  spec.icon_index = -1;
  EXPECT_EQ(install::CreateShortcut(spec), 1);
  LinkData data;
  ASSERT_TRUE(ReadLink(spec.link_file, data));
  EXPECT_EQ(data.path, spec.target);
  EXPECT_EQ(data.arguments, spec.arguments);
  EXPECT_EQ(data.working_folder, dir);
  EXPECT_EQ(data.icon_file, spec.target);  // "|" stands for the target
  EXPECT_EQ(data.icon_index, 0);           // -1 is taken as 0
  EXPECT_EQ(data.show, SW_SHOWNORMAL);

  spec.arguments = "";
  spec.icon_file = "C:\\WINDOWS\\system32\\url.dll";
  spec.icon_index = 3;
  EXPECT_EQ(install::CreateShortcut(spec), 1);
  ASSERT_TRUE(ReadLink(spec.link_file, data));
  EXPECT_EQ(data.arguments, "");
  EXPECT_EQ(data.icon_file, "C:\\WINDOWS\\system32\\url.dll");
  EXPECT_EQ(data.icon_index, 3);

  spec.link_file = dir + "no such folder\\x.lnk";  // not written, and no failure reported
  EXPECT_EQ(install::CreateShortcut(spec), 1);
  EXPECT_EQ(platform::GetPathKind(spec.link_file), platform::PathKind::Missing);

  DeleteFileA((dir + "My Viewer.lnk").c_str());
  startup::RemoveFolderShallow(dir);
}

}  // namespace
