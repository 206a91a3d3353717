// Installing the product's files into the program folder; see extract_product.h.
#include "install/extract_product.h"

#include <commctrl.h>

#include "setup/admin_retry.h"
#include "platform/exit_codes.h"
#include "platform/file.h"
#include "text/text.h"

namespace install {

namespace {

// The package's progress callback takes no arguments; during one product extraction it finds
// its session and bar here.
struct ProgressTarget {
  setup::SetupSession* session = nullptr;
  HWND bar = nullptr;
};
ProgressTarget g_progress;

bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Lets the windows repaint while files are written; clicks and keys made meanwhile are dropped,
// so nothing the user does can re-enter the installation.
void DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (IsUserInput(msg.message)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void AdvanceProgress() {
  setup::SetupSession& s = *g_progress.session;
  const package::PackageEntry& entry = s.Package.entries[s.Package.current];
  s.ProgressTotal = static_cast<int32_t>(uint32_t(s.ProgressTotal) + uint32_t(entry.size));
  if (g_progress.bar) SendMessageA(g_progress.bar, PBM_SETPOS, static_cast<WPARAM>(s.ProgressTotal), 0);
  DispatchWaitingMessages();
}

bool IsFolder(const std::string& path) { return platform::GetPathKind(path) == platform::PathKind::Folder; }

}  // namespace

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

package::ExtractReport ExtractProductFiles(setup::SetupSession& s, const ProductFiles& product) {
  std::string folder = package::TargetFolder(product.program_folder);
  if (!IsFolder(folder)) {
    setup::WithAdminRetry([&] {
      package::CreateFolderPath(folder);
      return IsFolder(folder);
    });
  }
  std::string path = ProductPackagePath(s.SetupExePath, s.SetupTmpDir, product.split_package);
  package::OpenPackage(s.Package, path, product.show_progress ? AdvanceProgress : nullptr);
  if (product.show_progress) {
    s.ProgressTotal = 0;
    if (product.progress_bar) SendMessageA(product.progress_bar, PBM_SETRANGE32, 0, s.Package.total_size);
  }
  g_progress.session = &s;
  g_progress.bar = product.show_progress ? product.progress_bar : nullptr;
  package::ExtractReport report;
  package::ExtractAll(s.Package, folder, product.keep_list, AdminRetryHooks(), &report);
  g_progress = ProgressTarget();
  package::ClosePackage(s.Package);
  return report;
}

}  // namespace install
