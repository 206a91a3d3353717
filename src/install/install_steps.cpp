// The updater's language file; see install_steps.h.
#include "install/install_steps.h"

#include "platform/file.h"
#include "setup/session.h"

namespace install {

void UpdaterLanguageCopy(const setup::SetupSession& s) {
  std::string updater_language = s.SetupTmpDir + s.LanguageFile.substr(0, s.LanguageFile.find('.')) + ".upd";
  if (platform::GetPathKind(updater_language) != platform::PathKind::File) return;
  std::string folder = s.InstallDir + "krIUpd\\";
  if (platform::GetPathKind(folder) != platform::PathKind::Folder) platform::CreateOneFolder(folder);
  platform::CopyFileReplacing(updater_language, folder + "deZEraduvo.lng");
}

}  // namespace install
