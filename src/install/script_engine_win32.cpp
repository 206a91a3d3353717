// The Script Control, driven through IDispatch by member name (Reset, Language, Timeout,
// AddCode), so the installer needs no type library or interface header for it.
#include "install/script_engine.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include "platform/com_ids_win32.h"
#include "platform/file.h"
#include "platform/handles_win32.h"
#include "platform/log.h"

namespace install {
namespace {

// Made on first use and never freed; ReleaseScriptEngine lets go of the engine itself.
platform::ComPtr<IDispatch>& Engine() {
  // The holder is never deleted, so no destructor runs at process exit. The interface is released
  // only by ReleaseScriptEngine.
  static platform::ComPtr<IDispatch>* engine = new platform::ComPtr<IDispatch>();
  return *engine;
}

// Converts from the ANSI code page in two passes. The first call measures the wide length,
// SysAllocStringLen reserves it, and the second call fills it. An empty text gives an empty BSTR.
BSTR ToBstr(const std::string& text) {
  int wide_length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  BSTR bstr = SysAllocStringLen(nullptr, static_cast<UINT>(wide_length));
  if (bstr && wide_length > 0)
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bstr, wide_length);
  return bstr;
}

// Looks the member up by name on every call. An unknown name leaves DISPID_UNKNOWN, which Invoke
// turns into DISP_E_MEMBERNOTFOUND.
DISPID MemberId(const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  Engine()->GetIDsOfNames(platform::kNullId, names, 1, LOCALE_USER_DEFAULT, &id);
  return id;
}

// Calls a method with at most one argument, or sets a property.
HRESULT Invoke(const wchar_t* name, WORD flags, VARIANT* argument) {
  DISPID id = MemberId(name);
  if (id == DISPID_UNKNOWN) return DISP_E_MEMBERNOTFOUND;
  // A property put has to name its one argument DISPID_PROPERTYPUT, so a named argument is passed
  // only with DISPATCH_PROPERTYPUT. A method gets its argument, if any, by position.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {argument, (flags & DISPATCH_PROPERTYPUT) ? &named : nullptr, argument ? 1u : 0u,
                       (flags & DISPATCH_PROPERTYPUT) ? 1u : 0u};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO error = {};
  HRESULT hr = Engine()->Invoke(id, platform::kNullId, LOCALE_USER_DEFAULT, flags, &params, &result, &error, nullptr);
  // The result and the exception texts are freed unread; only the HRESULT reaches the caller.
  VariantClear(&result);
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  return hr;
}

HRESULT InvokeWithText(const wchar_t* name, WORD flags, const std::string& text) {
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_BSTR;
  argument.bstrVal = ToBstr(text);
  HRESULT hr = Invoke(name, flags, &argument);
  VariantClear(&argument);
  return hr;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  platform::InputFile file;
  if (!file.Open(path)) return false;
  int64_t size = file.Size();
  // Files of unknown size, or larger than 64 << 20 bytes (64 MiB), are refused. An empty file
  // succeeds without a read.
  if (size < 0 || size > (64 << 20)) return false;
  content.resize(static_cast<size_t>(size));
  return size == 0 || file.Read(&content[0], static_cast<uint32_t>(size));
}

}  // namespace

void CreateScriptEngine() {
  CoInitialize(nullptr);
  if (FAILED(CoCreateInstance(platform::kScriptControlClass, nullptr, CLSCTX_INPROC_SERVER, platform::kDispatchId,
                              Engine().put_void()))) {
    Engine().release();  // after a failed call it holds no interface: dropped, not released
    return;
  }
  // Reset clears the engine, and VBScript stays its language until RunSetupScript sets one for
  // each file.
  Invoke(L"Reset", DISPATCH_METHOD, nullptr);
  InvokeWithText(L"Language", DISPATCH_PROPERTYPUT, "VBScript");
}

void ReleaseScriptEngine() {
  // The engine is released before CoUninitialize, while COM is still initialised.
  Engine().reset();
  CoUninitialize();
}

bool RunSetupScript(const std::string& path, const ScriptConstants& constants) {
  std::string content;
  if (!ReadWholeFile(path, content)) {
    platform::Log("script not read: ", path);
    return false;
  }
  // The text is built before the kind and the engine are checked, so an unknown extension is only
  // logged after the file was read.
  ScriptKind kind = ScriptKindOf(path);
  std::string script = ScriptPrologue(kind, constants);
  AppendScriptLines(content, script);
  if (kind == ScriptKind::kNone || !Engine()) {
    platform::Log(Engine() ? "script not run, not a .vbs or .js file: " : "script not run, no script engine: ", path);
    return false;
  }
  InvokeWithText(L"Language", DISPATCH_PROPERTYPUT, kind == ScriptKind::kVBScript ? "VBScript" : "JScript");
  VARIANT timeout;
  VariantInit(&timeout);
  timeout.vt = VT_I4;
  timeout.lVal = 20000;
  Invoke(L"Timeout", DISPATCH_PROPERTYPUT, &timeout);
  // AddCode compiles the text and runs its global code. A failed HRESULT is only logged, and true
  // is still returned because the script was handed over.
  const HRESULT ran = InvokeWithText(L"AddCode", DISPATCH_METHOD, script);
  platform::Log(SUCCEEDED(ran) ? "script run: " : "script run, it reported an error: ", path);
  return true;
}

}  // namespace install
