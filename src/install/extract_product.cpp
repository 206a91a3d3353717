// Installing the product's files into the program folder; see extract_product.h.
#include "install/extract_product.h"

#include <commctrl.h>

#include "platform/file.h"
#include "startup/logon.h"
#include "text/text.h"

namespace install {

namespace {

// The package's progress callback takes no arguments; during one product extraction it finds
// its session and bar here.
struct ProgressTarget {
  startup::SetupSession* session = nullptr;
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
  startup::SetupSession& s = *g_progress.session;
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

package::ExtractHooks AdminLogonHooks(startup::SetupSession& session) {
  package::ExtractHooks hooks;
  hooks.context = &session;
  hooks.retry_create = [](void* context, const std::string&) {
    if (startup::HasAdminRights()) return false;
    startup::RunAdminLogon(*static_cast<startup::SetupSession*>(context));
    return true;
  };
  return hooks;
}

package::ExtractReport ExtractProductFiles(startup::SetupSession& s, const ProductFiles& product) {
  std::string folder = package::TargetFolder(product.program_folder);
  if (!IsFolder(folder)) {
    startup::WithAdminRetry(s, [&] {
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
  package::ExtractAll(s.Package, folder, product.keep_list, AdminLogonHooks(s), &report);
  g_progress = ProgressTarget();
  package::ClosePackage(s.Package);
  return report;
}

}  // namespace install
