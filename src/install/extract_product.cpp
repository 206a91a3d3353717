// Installing the product's files into the program folder; see extract_product.h.
#include "install/extract_product.h"

#include "platform/exit_codes.h"
#include "platform/file.h"
#include "setup/admin_retry.h"
#include "text/text.h"

namespace install {

std::string ProductPackagePath(const std::string& setup_exe_path, const std::string& setup_tmp_dir,
                               uint8_t split_package) {
  if (split_package != 0) return text::ReplaceAll(setup_exe_path, ".exe", ".pkj");
  return setup_tmp_dir + "setup.pck";
}

int ProductFilesFailure(bool split, bool package_exists, bool package_opened, const package::ExtractReport& report) {
  if (!package_exists) return split ? platform::kExitProductPackageMissing : platform::kExitDone;
  if (!package_opened || report.damaged || report.bad_blocks > 0) return platform::kExitProductPackageDamaged;
  if (report.unwritten_files > 0) return platform::kExitProductFileNotWritten;
  return platform::kExitDone;
}

package::ExtractHooks AdminRetryHooks() {
  package::ExtractHooks hooks;
  hooks.retry_create = [](void*, const std::string&) { return setup::OfferAdminLogon(); };
  return hooks;
}

ProductFilesResult ExtractProductFiles(const ProductFiles& product, const ProductProgress* progress) {
  const std::string folder = package::TargetFolder(product.program_folder);
  auto folder_exists = [&] { return platform::GetPathKind(folder) == platform::PathKind::Folder; };
  if (!folder_exists()) {
    setup::WithAdminRetry([&] {
      package::CreateFolderPath(folder);
      return folder_exists();
    });
  }
  ProductFilesResult result;
  package::Package pkg;
  result.package_opened = package::OpenPackage(pkg, product.package_path, nullptr);
  package::ExtractHooks hooks = AdminRetryHooks();
  if (progress) {
    if (progress->start) progress->start(progress->context, pkg.total_size);
    hooks.context = progress->context;
    hooks.progress = progress->advance;
  }
  package::ExtractAll(pkg, folder, product.keep_list, hooks, &result.report);
  package::ClosePackage(pkg);
  return result;
}

}  // namespace install
