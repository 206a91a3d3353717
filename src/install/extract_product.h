// Installing the product's files: choosing the product package (inside the setup data or the
// ".pkj" file beside the setup program), extracting it into the program folder with the keep list
// and the installation progress bar, and the administrator-logon retry of file creation.
#pragma once
#include <windows.h>

#include <string>

#include "package/extract.h"
#include "setup/session.h"

namespace install {

// What ExtractProductFiles needs from the setup description and the wizard.
struct ProductFiles {
  std::string program_folder;    // InstallDir; a missing final "\" is added
  uint8_t split_package = 0;     // Settings/Split (low 8 bits): not 0 = ".pkj" beside the setup
  std::string keep_list;         // Settings/NoCopyExt
  bool show_progress = false;    // the wizard shows the progress bar
  HWND progress_bar = nullptr;   // the installation progress bar (control 37) when show_progress
};

// The product package: with split set, the setup program's path with every ".exe" (case counts)
// replaced by ".pkj"; otherwise `setup_tmp_dir` + "setup.pck".
std::string ProductPackagePath(const std::string& setup_exe_path, const std::string& setup_tmp_dir,
                               uint8_t split_package);

// The exit code of an installation after the product files: the package missing (split setups
// only), not readable or damaged, or a file not written. A setup without a product package inside
// its data installs no files and is not a failure.
int ProductFilesFailure(bool split, bool package_exists, bool package_opened, const package::ExtractReport& report);

// Hooks for package::ExtractAll that retry a file creation once after the administrator logon
// when the process lacks administrator rights.
package::ExtractHooks AdminRetryHooks();

// Creates the program folder (with the logon retry), opens the product package (with the
// progress callback when showing progress: the running total in session.ProgressTotal is reset,
// the bar's range becomes the package's total size) and extracts it into the program folder.
// ExtractAll's result is not used; the report is returned for callers that want it.
package::ExtractReport ExtractProductFiles(setup::SetupSession& session, const ProductFiles& product);

}  // namespace install
