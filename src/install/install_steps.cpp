// The updater's language file; see install_steps.h.
#include "install/install_steps.h"

#include "platform/file.h"
#include "records/uninstall_data.h"

namespace install {

void UpdaterLanguageCopy(const std::string& setup_tmp_dir, const std::string& language_file,
                         const std::string& install_dir) {
  // "english.lng" gives SetupTmpDir + "english.upd". A name without "." makes find return npos, so
  // the whole name is kept.
  const std::string updater_language = setup_tmp_dir + language_file.substr(0, language_file.find('.')) + ".upd";
  // Nothing is copied unless that file exists. The results of the folder creation and the copy are
  // not checked.
  if (platform::GetPathKind(updater_language) != platform::PathKind::File) return;
  const std::string folder = install_dir + records::kUpdaterLanguageFolder;
  if (platform::GetPathKind(folder) != platform::PathKind::Folder) platform::CreateOneFolder(folder);
  platform::CopyFileReplacing(updater_language, folder + records::kUpdaterLanguageFile);
}

}  // namespace install
