// COM from ole32.dll, loaded when it is wanted rather than with the
// program: the buttons' descriptions go to screen readers through COM
// when one first asks, and ole32 (with the DLLs it brings) loaded at the
// program's start would hold the window back for a thing no one sees.
#pragma once

#include <windows.h>

#include <objbase.h>

class Ole32 {
 public:
  Ole32();
  ~Ole32();
  Ole32(const Ole32&) = delete;
  Ole32& operator=(const Ole32&) = delete;

  // CoInitializeEx, CoUninitialize and CoCreateInstance, failing with
  // E_NOTIMPL where ole32 could not be loaded.
  HRESULT initialize(DWORD model) const;
  void uninitialize() const;
  HRESULT createInstance(REFCLSID object, REFIID iid, void** out) const;

 private:
  HMODULE module_;
  HRESULT(WINAPI* initialize_)(LPVOID, DWORD) = nullptr;
  void(WINAPI* uninitialize_)() = nullptr;
  HRESULT(WINAPI* createInstance_)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*) = nullptr;
};
