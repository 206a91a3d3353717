// The account module of the installer's test variant: Wine runs everything as an administrator,
// so this one says the process is none, and knows one account of its own whose logon works.
// Linked in place of src/platform/account_win32.cpp; never part of the shipped installer.
#include <windows.h>

#include <cstring>

#include "platform/account.h"
#include "platform/handles_win32.h"

namespace platform {

// The one account that logs on; the end-to-end tests type it into the logon window.
const char kTestUser[] = "Administrator";
const char kTestPassword[] = "Korrivant-Test-Account";

// Only the test account is an administrator: the process is one while its thread impersonates.
bool IsAdministrator() {
  UniqueKernelHandle token;
  return OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, token.put()) != 0;
}

// The test account's token is a copy of the process's own, which the thread can impersonate.
void* LogonInteractive(const std::string& user, const std::string& domain, const char* password) {
  if (user != kTestUser || domain != "." || std::strcmp(password, kTestPassword) != 0) {
    SetLastError(ERROR_LOGON_FAILURE);
    return nullptr;
  }
  UniqueKernelHandle process_token, copy;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_IMPERSONATE,
                        process_token.put()))
    return nullptr;
  if (!DuplicateTokenEx(process_token.get(), TOKEN_ALL_ACCESS, nullptr, SecurityImpersonation, TokenPrimary,
                        copy.put()))
    return nullptr;
  return copy.release();
}

}  // namespace platform
