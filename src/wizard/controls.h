// The control numbers of the wizard window (window 1) and its start-menu chooser (window 2): each is the Win32 identifier of its child
// window, so that the handlers, the installation and automation address every control by it.
#pragma once

namespace wizard {

enum Control : int {
  kHeaderPanel = 1, kHeaderSubtitle = 2, kHeaderIcon = 3, kWebLink = 4, kBack = 5, kNext = 6, kCancel = 7,
  kInstall = 8, kFinish = 9, kInformationPanel = 10, kInformationViewer = 11, kLicencePanel = 12,
  kLicenceViewer = 13, kAcceptYes = 14, kAcceptNo = 15, kSettingsPanel = 16, kHeaderTitle = 17,
  kProgDirLabel = 18, kProgDirField = 19, kProgDirChange = 20, kMenuDirLabel = 21, kMenuDirField = 22,
  kMenuDirChange = 23, kNoStartMenu = 24, kDesktopIcon = 25, kWelcomePanel = 26, kWelcomeTitle = 27,
  kWelcomeText = 28, kWelcomeCopyright = 29, kSplashPicture = 30, kLastPanel = 31, kLastTitle = 32,
  kLastHint = 33, kStatusLine = 34, kProgressList = 35, kRunProgram = 36, kProgressBar = 37,
};

// The controls of the start-menu chooser (window 2).
enum ChooserControl : int { kFolderTree = 38, kApply = 39, kCurrentUserMenu = 40, kAllUsersMenu = 41 };

}  // namespace wizard
