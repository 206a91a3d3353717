// Shortcuts written by CreateShortcut under Wine, read back through the shell link object.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/temp_folder.h"
#include "platform/shortcut.h"
#include "platform/file.h"
#include "support/shell_link.h"

namespace {

using support::LinkData;
using support::ReadLink;

TEST(Shortcut, WritesEveryFieldAndReplacesAnExistingLink) {
  std::string dir = app::NewSetupTmpDir();
  ASSERT_TRUE(app::CreateTempFolder(dir));
  platform::ShortcutSpec shortcut;
  shortcut.target = dir + "viewer.exe";
  shortcut.link_file = dir + "My Viewer.lnk";
  shortcut.working_folder = dir;
  shortcut.arguments = "/fast \"x y\"";
  shortcut.icon_index = -1;
  // CreateShortcut returns 1 when it writes the link.
  EXPECT_EQ(platform::CreateShortcut(shortcut), 1);
  LinkData data;
  ASSERT_TRUE(ReadLink(shortcut.link_file, data));
  EXPECT_EQ(data.path, shortcut.target);
  EXPECT_EQ(data.arguments, shortcut.arguments);
  EXPECT_EQ(data.working_folder, dir);
  // icon_file was never set, so the icon comes out as the target.
  EXPECT_EQ(data.icon_file, shortcut.target);  // "|" stands for the target
  EXPECT_EQ(data.icon_index, 0);           // -1 is taken as 0
  EXPECT_EQ(data.show, SW_SHOWNORMAL);

  // The second call writes to the same link_file and replaces the whole link. The cleared
  // arguments come back empty instead of keeping "/fast \"x y\"", and both the icon file and the
  // index 3 are taken as given.
  shortcut.arguments = "";
  shortcut.icon_file = "C:\\WINDOWS\\system32\\url.dll";
  shortcut.icon_index = 3;
  EXPECT_EQ(platform::CreateShortcut(shortcut), 1);
  ASSERT_TRUE(ReadLink(shortcut.link_file, data));
  EXPECT_EQ(data.arguments, "");
  EXPECT_EQ(data.icon_file, "C:\\WINDOWS\\system32\\url.dll");
  EXPECT_EQ(data.icon_index, 3);

  shortcut.link_file = dir + "no such folder\\x.lnk";  // not written, and no failure reported
  EXPECT_EQ(platform::CreateShortcut(shortcut), 1);
  // The missing folder is not created, so no link exists afterwards, even though the call returned
  // 1.
  EXPECT_EQ(platform::GetPathKind(shortcut.link_file), platform::PathKind::Missing);

  // Only the link is deleted here; viewer.exe is never created.
  DeleteFileA((dir + "My Viewer.lnk").c_str());
  app::RemoveFolderShallow(dir);
}

}  // namespace
