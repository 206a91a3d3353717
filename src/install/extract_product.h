// Installing the product's files: choosing the product package (inside the setup data or the
// ".pkj" file beside the setup program), extracting it into the program folder with the keep
// list, a progress display and the administrator-logon retry of file creation.
#pragma once
#include <cstdint>
#include <string>

#include "package/extract.h"
#include "package/package.h"
#include "setup/session.h"

namespace install {

// The product package: with split set, the setup program's file name with every ".exe" (case
// counts) replaced by ".pkj", in the setup program's folder; otherwise `setup_tmp_dir` + "setup.pck".
std::string ProductPackagePath(const std::string& setup_exe_path, const std::string& setup_tmp_dir,
                               uint8_t split_package);

// The exit code of an installation after the product files: the package missing (split setups
// only), not readable or damaged (package::IsDamaged), no memory for its directory, or a file not
// written. A setup without a product package inside its data installs no files and is not a
// failure.
int ProductFilesFailure(bool split, package::OpenResult opened, const package::ExtractReport& report);

// Hooks for package::ExtractAll that retry a file creation once after the administrator logon
// when the process lacks administrator rights.
package::ExtractHooks AdminRetryHooks();

// Where the product's files come from and go to.
struct ProductFiles {
  std::string package_path;    // ProductPackagePath
  bool split_package = false;  // the package is the ".pkj" file beside the setup program
  std::string program_folder;  // InstallDir; a missing final "\" is added
  std::string keep_list;       // Settings/NoCopyExt
};

// The product's files of this run: its package, the program folder and the keep list.
ProductFiles ProductFilesOf(const setup::SetupSession& session);

// A display of the extraction's progress: told the package's total size once it is open, then
// each file entry after it was written (or tried to be).
struct ProductProgress {
  void* context = nullptr;
  void (*start)(void* context, int32_t total_size) = nullptr;
  void (*advance)(void* context, const package::PackageEntry& entry) = nullptr;
};

// The first step that changes the machine: creates the program folder (with the logon retry),
// opens the product package and extracts it into the program folder, reporting to `progress`
// when one is given. Returns ProductFilesFailure's exit code. When that is not kExitDone, the
// step is undone: files it created are removed, files it replaced are put back byte for byte,
// folders it created are removed; otherwise the replaced files' moved-aside copies are deleted.
int ExtractProductFiles(const ProductFiles& product, const ProductProgress* progress = nullptr);

}  // namespace install
