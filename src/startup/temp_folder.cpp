// The run's temporary folder; see temp_folder.h.
#include "startup/temp_folder.h"

#include "platform/file.h"
#include "platform/system.h"
#include "text/text.h"

namespace startup {

// Only builds the path: a new GUID-named folder under the temp folder, ending in a backslash;
// nothing is created here.
std::string NewSetupTmpDir() { return platform::LongTempFolder() + platform::NewGuidText() + "\\"; }

bool CreateTempFolder(const std::string& folder) {
  // The trailing backslash is stripped before the folder is created.
  return platform::CreateOneFolder(text::WithoutTrailingSeparators(folder));
}

void RemoveFolderShallow(const std::string& folder) {
  if (folder.empty()) return;
  std::string base = folder;
  if (base.back() != '\\' && base.back() != '/') base += '\\';
  // Deletes only files directly inside; entries that are folders are skipped.
  platform::ForEachEntry(base, [&](const std::string& name, bool is_folder) {
    if (!is_folder) platform::DeleteOneFile(base + name);
  });
  platform::RemoveEmptyFolder(text::WithoutTrailingSeparators(base));
}

}  // namespace startup
