// The updater's language file; see install_steps.h.
#include "install/install_steps.h"

#include "platform/file.h"

namespace install {

void UpdaterLanguageCopy(const std::string& setup_tmp_dir, const std::string& language_file,
                         const std::string& install_dir) {
  const std::string updater_language = setup_tmp_dir + language_file.substr(0, language_file.find('.')) + ".upd";
  if (platform::GetPathKind(updater_language) != platform::PathKind::File) return;
  const std::string folder = install_dir + "krIUpd\\";
  if (platform::GetPathKind(folder) != platform::PathKind::Folder) platform::CreateOneFolder(folder);
  platform::CopyFileReplacing(updater_language, folder + "deZEraduvo.lng");
}

}  // namespace install
