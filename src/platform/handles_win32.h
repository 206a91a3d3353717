// The Windows handles the installer holds, each with the UniqueHandle traits that close it, and
// ComPtr, the owner of one COM interface. Every close leaves the thread's last error as it was, so
// that an owner going out of scope never hides the error of the call that failed before it.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <shtypes.h>

#include "platform/unique_handle.h"

namespace platform {

// Saves the thread's last error and sets it back when the scope ends.
class LastErrorKept {
 public:
  LastErrorKept() : saved_(GetLastError()) {}
  ~LastErrorKept() { SetLastError(saved_); }
  LastErrorKept(const LastErrorKept&) = delete;
  LastErrorKept& operator=(const LastErrorKept&) = delete;

 private:
  DWORD saved_;
};

// Calls `close` with `handle` and keeps the thread's last error. One copy (handles_win32.cpp)
// serves every kind below: each kind adds only its SystemClose, which compiles to one jump to the
// system's close function, where keeping the error inline would cost some 40 bytes per kind.
void CloseKeepingLastError(void(WINAPI* close)(void*), void* handle);

// Processes and threads, null when there is none.
struct KernelHandleTraits {
  using Type = HANDLE;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* handle) { CloseHandle(handle); }
  static void Close(Type handle) { CloseKeepingLastError(SystemClose, handle); }
};
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;

// A folder listing from FindFirstFileA, INVALID_HANDLE_VALUE when there is none.
struct FindHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return INVALID_HANDLE_VALUE; }
  static void WINAPI SystemClose(void* search) { FindClose(search); }
  static void Close(Type search) { CloseKeepingLastError(SystemClose, search); }
};
using UniqueFindHandle = UniqueHandle<FindHandleTraits>;

struct RegistryKeyTraits {
  using Type = HKEY;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* key) { RegCloseKey(static_cast<Type>(key)); }
  static void Close(Type key) { CloseKeepingLastError(SystemClose, key); }
};
using UniqueRegistryKey = UniqueHandle<RegistryKeyTraits>;

// A library loaded at run time (LoadSystemLibrary).
struct ModuleTraits {
  using Type = HMODULE;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* module) { FreeLibrary(static_cast<Type>(module)); }
  static void Close(Type module) { CloseKeepingLastError(SystemClose, module); }
};
using UniqueModule = UniqueHandle<ModuleTraits>;

// A library of the system folder, loaded by its full path there (system_win32.cpp), or null: never
// one of the same name from the program's folder, which a downloads folder or the temporary
// folder may hold.
HMODULE LoadSystemLibrary(const char* file_name);

// A function of a library looked up by name at run time (GetProcAddress), or null.
template <typename Function>
Function LibraryFunction(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The service control manager or a service.
struct ServiceHandleTraits {
  using Type = SC_HANDLE;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* service) { CloseServiceHandle(static_cast<Type>(service)); }
  static void Close(Type service) { CloseKeepingLastError(SystemClose, service); }
};
using UniqueServiceHandle = UniqueHandle<ServiceHandleTraits>;

// A top-level window of the installer's own; its child windows go with it.
struct WindowTraits {
  using Type = HWND;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* window) { DestroyWindow(static_cast<Type>(window)); }
  static void Close(Type window) { CloseKeepingLastError(SystemClose, window); }
};
using UniqueWindow = UniqueHandle<WindowTraits>;

// A font created with CreateFontA. The windows that show it must be gone before it is deleted:
// declare the font's owner before theirs.
struct FontTraits {
  using Type = HFONT;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* font) { DeleteObject(static_cast<Type>(font)); }
  static void Close(Type font) { CloseKeepingLastError(SystemClose, font); }
};
using UniqueFont = UniqueHandle<FontTraits>;

// A brush or a bitmap (GDI objects deleted with DeleteObject), after the windows that use it.
struct BrushTraits {
  using Type = HBRUSH;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* brush) { DeleteObject(static_cast<HGDIOBJ>(brush)); }
  static void Close(Type brush) { CloseKeepingLastError(SystemClose, brush); }
};
using UniqueBrush = UniqueHandle<BrushTraits>;

struct BitmapTraits {
  using Type = HBITMAP;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* bitmap) { DeleteObject(static_cast<HGDIOBJ>(bitmap)); }
  static void Close(Type bitmap) { CloseKeepingLastError(SystemClose, bitmap); }
};
using UniqueBitmap = UniqueHandle<BitmapTraits>;

// An icon made or loaded by the program itself (never a shared one of the system).
struct IconTraits {
  using Type = HICON;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* icon) { DestroyIcon(static_cast<Type>(icon)); }
  static void Close(Type icon) { CloseKeepingLastError(SystemClose, icon); }
};
using UniqueIcon = UniqueHandle<IconTraits>;

// An item identifier list the shell allocated with the COM task allocator.
struct ItemIdListTraits {
  using Type = LPITEMIDLIST;
  static constexpr Type Invalid() { return nullptr; }
  static void WINAPI SystemClose(void* items) { CoTaskMemFree(items); }
  static void Close(Type items) { CloseKeepingLastError(SystemClose, items); }
};
using UniqueItemIdList = UniqueHandle<ItemIdListTraits>;

// COM reports through HRESULT, so Release needs no last error kept.
template <class Interface>
struct ComInterfaceTraits {
  using Type = Interface*;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type object) { object->Release(); }
};

// One reference to a COM interface, released when the owner goes out of scope.
template <class Interface>
class ComPtr : public UniqueHandle<ComInterfaceTraits<Interface>> {
 public:
  using UniqueHandle<ComInterfaceTraits<Interface>>::UniqueHandle;
  Interface* operator->() const { return this->get(); }
  // For CoCreateInstance and QueryInterface, which hand the interface back through a void**;
  // releases the interface held first.
  void** put_void() { return reinterpret_cast<void**>(this->put()); }
};

}  // namespace platform
