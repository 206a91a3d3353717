// Installing the product's files into the program folder; see extract_product.h.
#include "install/extract_product.h"

#include "install/install_journal.h"
#include "platform/exit_codes.h"
#include "platform/log.h"
#include "platform/file.h"
#include "setup/admin_retry.h"
#include "text/text.h"

namespace install {

std::string ProductPackagePath(const std::string& setup_exe_path, const std::string& setup_tmp_dir,
                               uint8_t split_package) {
  // A split setup looks beside the setup program. For "C:\dl\setup.exe", the folder "C:\dl\" is
  // kept and SplitPackageName gets only "setup.exe". Otherwise the package is the entry in the
  // temporary folder.
  if (split_package != 0) {
    const std::string folder = text::FolderPart(setup_exe_path);
    return folder + package::SplitPackageName(setup_exe_path.substr(folder.size()));
  }
  return setup_tmp_dir + package::kProductPackageEntry;
}

int ProductFilesFailure(bool split, package::OpenResult opened, const package::ExtractReport& report) {
  using package::OpenResult;
  // The checks run in order, and the first match decides. A missing package fails only split
  // setups. An unopened or damaged package outranks unwritten files.
  if (opened == OpenResult::kNoFile) return split ? platform::kExitProductPackageMissing : platform::kExitDone;
  if (opened == OpenResult::kNoMemory) return platform::kExitOutOfMemory;
  if (opened != OpenResult::kOpened || package::IsDamaged(report)) return platform::kExitProductPackageDamaged;
  if (report.unwritten_files > 0) return platform::kExitProductFileNotWritten;
  return platform::kExitDone;
}

package::ExtractHooks AdminRetryHooks() {
  package::ExtractHooks hooks;
  // Every creation retry ignores its context and path and returns whatever OfferAdminLogon
  // returns.
  hooks.retry_create = [](void*, const std::string&) { return setup::OfferAdminLogon(); };
  return hooks;
}

ProductFiles ProductFilesOf(const setup::SetupSession& s) {
  ProductFiles product;
  // SplitPackage is passed to ProductPackagePath as the raw byte, but is stored as a bool for
  // ProductFilesFailure.
  product.package_path = ProductPackagePath(s.folders.SetupExePath, s.folders.SetupTmpDir, s.description.SplitPackage);
  product.split_package = s.description.SplitPackage != 0;
  product.program_folder = s.plan.InstallDir;
  product.keep_list = s.description.NoCopyExt;
  return product;
}

namespace {

// One extraction's hooks share one context: the journal and the progress display.
struct ProductExtraction {
  InstallJournal journal;
  const ProductProgress* progress = nullptr;
};

package::ExtractHooks ProductHooks(ProductExtraction& run) {
  package::ExtractHooks hooks = AdminRetryHooks();
  // The hooks keep a raw pointer to `run`, so `run` must outlive every ExtractAll call made with
  // them.
  hooks.context = &run;
  // The journal's answer decides whether the file may be written. It is false when an existing
  // file could not be moved aside.
  hooks.before_create = [](void* context, const std::string& path) {
    return static_cast<ProductExtraction*>(context)->journal.BeforeCreate(path);
  };
  hooks.folder_created = [](void* context, const std::string& folder) {
    static_cast<ProductExtraction*>(context)->journal.FolderCreated(folder);
  };
  hooks.progress = [](void* context, const package::PackageEntry& entry) {
    const ProductProgress* progress = static_cast<ProductExtraction*>(context)->progress;
    // Progress is optional: a null display or a missing advance callback is skipped.
    if (progress && progress->advance) progress->advance(progress->context, entry);
  };
  return hooks;
}

}  // namespace

int ExtractProductFiles(const ProductFiles& product, const ProductProgress* progress) {
  ProductExtraction run;
  run.progress = progress;
  const package::ExtractHooks hooks = ProductHooks(run);
  const std::string folder = package::TargetFolder(product.program_folder);
  auto folder_exists = [&] { return platform::GetPathKind(folder) == platform::PathKind::Folder; };
  // The folder is created only when it is missing. The retried lambda judges success by checking
  // the folder again rather than by CreateFolderPath. Folders made here reach the journal through
  // folder_created.
  if (!folder_exists()) {
    setup::WithAdminRetry([&] {
      package::CreateFolderPath(folder, &hooks);
      return folder_exists();
    });
  }
  package::Package pkg;
  // A failed open is only logged here. Extraction still runs, and ProductFilesFailure turns the
  // open result into the exit code.
  const package::OpenResult opened = package::OpenPackage(pkg, product.package_path);
  if (opened == package::OpenResult::kOpened)
    platform::Log("product package read: ", product.package_path);
  else
    platform::Log("no product package read from ", product.package_path);
  // The display learns the total size before any file is written.
  if (progress && progress->start) progress->start(progress->context, pkg.total_size);
  package::ExtractReport report;
  package::ExtractAll(pkg, folder, product.keep_list, hooks, &report);
  package::ClosePackage(pkg);
  // The journal is settled either way. Commit deletes the moved-aside copies. Undo deletes created
  // files, puts replaced files back and removes created folders.
  const int failure = ProductFilesFailure(product.split_package, opened, report);
  if (failure == platform::kExitDone) {
    run.journal.Commit();
  } else {
    platform::Log("the product's files failed, undoing them; exit code ", text::FromInt(failure));
    run.journal.Undo();
  }
  return failure;
}

}  // namespace install
