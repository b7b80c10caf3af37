#include "com.h"

#include "lookup.h"

// ole32 is one of Windows' known DLLs, which load from the system folder
// only, whatever folder the program runs from.
Ole32::Ole32() : module_(LoadLibraryW(L"ole32.dll")) {
  initialize_ = lookUpIn<decltype(initialize_)>(module_, "CoInitializeEx");
  uninitialize_ = lookUpIn<decltype(uninitialize_)>(module_, "CoUninitialize");
  createInstance_ = lookUpIn<decltype(createInstance_)>(module_, "CoCreateInstance");
}

Ole32::~Ole32() {
  if (module_) FreeLibrary(module_);
}

HRESULT Ole32::initialize(DWORD model) const {
  return initialize_ ? initialize_(nullptr, model) : E_NOTIMPL;
}

void Ole32::uninitialize() const {
  if (uninitialize_) uninitialize_();
}

HRESULT Ole32::createInstance(REFCLSID object, REFIID iid, void** out) const {
  *out = nullptr;
  return createInstance_ ? createInstance_(object, nullptr, CLSCTX_INPROC_SERVER, iid, out)
                         : E_NOTIMPL;
}
