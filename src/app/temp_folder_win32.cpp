// The run's temporary folder; see temp_folder.h.
#include "app/temp_folder.h"

#include <windows.h>

#include "platform/file.h"
#include "platform/system.h"
#include "text/text.h"

namespace app {

std::string TempFolderName(const std::string& guid_text, uint32_t process_id, uint32_t tick_count) {
  if (!guid_text.empty()) return guid_text;
  return "KrSetup-" + text::Hex(process_id, 8) + "-" + text::Hex(tick_count, 8);
}

std::string NewSetupTmpDir() {
  const std::string name = TempFolderName(platform::NewGuidText(), GetCurrentProcessId(), GetTickCount());
  return platform::LongTempFolder() + name + "\\";
}

bool CreateTempFolder(const std::string& folder) {
  return platform::CreateOneFolder(text::WithoutTrailingSeparators(folder));
}

static bool IsEmptyFolder(const std::string& folder) {
  bool empty = true;
  platform::ForEachEntry(folder, [&](const std::string&, bool) { empty = false; });
  return empty;
}

void RemoveFolderShallow(const std::string& folder) {
  if (folder.empty()) return;
  std::string base = folder;
  if (base.back() != '\\' && base.back() != '/') base += '\\';
  // A folder that was replaced by a link meanwhile goes as a link: what it points to stays whole.
  // (A file link inside is removed by DeleteFile itself, not its target.)
  if (platform::IsLink(text::WithoutTrailingSeparators(base))) {
    platform::RemoveLink(text::WithoutTrailingSeparators(base));
    return;
  }
  platform::ForEachEntry(base, [&](const std::string& name, bool is_folder) {
    if (!is_folder) platform::DeleteOneFile(base + name);
  });
  // A program that ran from the folder and has just ended can keep its file for a moment after
  // it was deleted; the folder is empty only once that file is gone. Give it a second.
  const std::string path = text::WithoutTrailingSeparators(base);
  for (int attempt = 0; !platform::RemoveEmptyFolder(path) && attempt < 10 && IsEmptyFolder(base); ++attempt) Sleep(100);
}

}  // namespace app
