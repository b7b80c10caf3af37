// A stand-in for Windows' annotation service, registered for its class
// with COM for a test's length (WithRecordingAnnotations), which records
// what the window tells screen readers and counts the references it hands
// out.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace termwise::inprocess {

// Stands in for Windows' annotation service (Wine's keeps nothing): what
// the window asks it to tell screen readers is recorded, per window and
// property, and what it clears is forgotten. Its factory is registered for
// the service's class, so that the window's CoCreateInstance gets it. The
// references handed out are counted: the test owns the object, so every
// one of them must be given back.
class RecordingAnnotations final : public IAccPropServices {
 public:
  struct Key {
    HWND window;
    MSAAPROPID property;
    bool operator<(const Key& other) const {
      return window != other.window ? window < other.window
                                    : std::memcmp(&property, &other.property, sizeof property) < 0;
    }
  };
  std::map<Key, std::wstring> texts;
  int setCalls = 0;
  // References held by others: 0 when everyone has released theirs.
  int references = 0;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IAccPropServices) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IAccPropServices*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override {
    EXPECT_GT(references, 0) << "a reference released that was never handed out";
    return static_cast<ULONG>(--references);
  }

  // Makes the service for COM: the one recording object, whose references
  // it counts.
  class Factory final : public IClassFactory {
   public:
    explicit Factory(RecordingAnnotations& service) : service_(service) {}
    // One object for the test's length, which COM holds while registered.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
      if (iid != IID_IUnknown && iid != IID_IClassFactory) {
        *out = nullptr;
        return E_NOINTERFACE;
      }
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
      if (outer) return CLASS_E_NOAGGREGATION;
      return service_.QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

   private:
    RecordingAnnotations& service_;
  };
  Factory factory{*this};

  // IAccPropServices: what the window uses is recorded; the rest is
  // nothing it should call.
  HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND window, DWORD object, DWORD child,
                                           MSAAPROPID property, LPCWSTR text) override {
    ++setCalls;
    if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF) return E_INVALIDARG;
    texts[{window, property}] = text;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD, DWORD, const MSAAPROPID* properties,
                                           int count) override {
    for (int i = 0; i < count; ++i) texts.erase({window, properties[i]});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                          IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int,
                                              IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**,
                                                      DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*,
                                                        DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                               IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                         DWORD*) override {
    return E_NOTIMPL;
  }
};

// COM on this thread, with the recording annotation service registered for
// the service's class for the test's length.
class WithRecordingAnnotations : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    initialized_ = true;
    ASSERT_TRUE(SUCCEEDED(CoRegisterClassObject(
        CLSID_AccPropServices, &annotations.factory, CLSCTX_INPROC_SERVER,
        REGCLS_MULTIPLEUSE, &cookie_)));
  }
  void TearDown() override {
    if (cookie_) CoRevokeClassObject(cookie_);
    if (initialized_) CoUninitialize();
  }
  RecordingAnnotations annotations;

 private:
  DWORD cookie_ = 0;
  bool initialized_ = false;
};

}  // namespace termwise::inprocess
