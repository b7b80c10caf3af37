// Termwise.exe's resources, read from the file: the version record, the
// icon group and the manifest.
#include "driver.h"

namespace termwise::driver {
namespace {

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
      !value) {
    return L"<missing>";
  }
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

// The shown version, TERMWISE_VERSION_TEXT ("1.00", "1.01.2"), read as
// its numbers: the major, the minor in two digits, and the patch if any.
struct ShownVersion {
  DWORD major = 0, minor = 0, patch = 0;
};
ShownVersion shownVersion() {
  const std::wstring text = TERMWISE_VERSION_TEXT;
  DWORD parts[3] = {};
  std::size_t count = 0;
  std::size_t from = 0;
  while (count < 3) {
    const std::size_t dot = text.find(L'.', from);
    parts[count++] = static_cast<DWORD>(std::stoul(text.substr(from, dot - from)));
    if (dot == std::wstring::npos) break;
    from = dot + 1;
  }
  return {parts[0], parts[1], parts[2]};
}

TEST(VersionRecord, NamesTheProgramAndItsVersion) {
  const std::wstring& exe = termwiseExe();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "version record present";
  std::vector<BYTE> info(size);
  GetFileVersionInfoW(exe.c_str(), 0, size, info.data());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
              fixed);
  // The fixed numbers are the shown version's: "1.00" is 1.0.0.0, "1.01.2"
  // is 1.1.2.0.
  const ShownVersion shown = shownVersion();
  const DWORD kHigh = shown.major << 16 | shown.minor;
  const DWORD kLow = shown.patch << 16;
  EXPECT_EQ(fixed->dwFileVersionMS, kHigh);
  EXPECT_EQ(fixed->dwFileVersionLS, kLow);
  EXPECT_EQ(fixed->dwProductVersionMS, kHigh);
  EXPECT_EQ(fixed->dwProductVersionLS, kLow);
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length) &&
              length == 4)
      << "one translation";
  EXPECT_EQ(translation[0], 0x409) << "language";
  EXPECT_EQ(translation[1], 1200) << "code page";
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } strings[] = {{L"FileVersion", TERMWISE_VERSION_TEXT},
                 {L"ProductVersion", TERMWISE_VERSION_TEXT},
                 {L"ProductName", L"Termwise"},
                 {L"InternalName", L"Termwise"},
                 {L"OriginalFilename", L"Termwise.exe"},
                 {L"FileDescription", L"Termwise"},
                 {L"CompanyName", L"The Termwise developers"},
                 {L"LegalCopyright", L"Copyright (c) 2026 The Termwise developers"}};
  for (const auto& s : strings) {
    EXPECT_EQ(versionString(info, s.name), s.value) << "version string " << s.name;
  }
}

#pragma pack(push, 2)
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
struct GroupIconHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(termwiseExe().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "the executable opens for its resources";
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(Resources, IconGroupHoldsItsThreeImages) {
  int groups = 0;
  EnumResourceNamesW(
      module_, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR p) CALLBACK -> BOOL {
        ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&groups));
  EXPECT_EQ(groups, 1);
  HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(IDI_TERMWISE), RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  const auto* header =
      static_cast<const GroupIconHeader*>(LockResource(LoadResource(module_, found)));
  ASSERT_EQ(header->count, 3);
  const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
  const struct {
    int side, colours, bits;
  } want[] = {{32, 16, 4}, {16, 16, 4}, {32, 2, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(::testing::Message() << "icon image " << i + 1);
    EXPECT_EQ(entries[i].width, want[i].side);
    EXPECT_EQ(entries[i].height, want[i].side);
    EXPECT_EQ(entries[i].colours, want[i].colours);
    EXPECT_EQ(entries[i].bitCount, want[i].bits);
  }
}

TEST_F(Resources, Manifest) {
  HRSRC manifest = FindResourceW(module_, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, manifest)));
  const std::string text(bytes, SizeofResource(module_, manifest));
  const char* wanted[][2] = {
      {"name=\"Microsoft.Windows.Common-Controls\"", "common controls"},
      {"version=\"6.0.0.0\"", "common controls 6"},
      {"processorArchitecture=\"" TERMWISE_MANIFEST_ARCH "\"", "this build's architecture"},
      {"PerMonitorV2, PerMonitor", "per-monitor dpi awareness, v2 first"},
      {">true/pm<", "dpi awareness for Windows 7 to 8.1"},
      {"level=\"asInvoker\"", "no elevation"},
      {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "Windows 7 supported"},
      {"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "Windows 8 supported"},
      {"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "Windows 8.1 supported"},
      {"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "Windows 10 and 11 supported"},
  };
  for (const auto& [needle, what] : wanted) {
    EXPECT_NE(text.find(needle), std::string::npos) << what << ": " << needle;
  }
  // The program's own identity: four numbers, the shown version's and a 0.
  const std::string identity = "name=\"Termwise\" version=\"";
  const std::size_t at = text.find(identity);
  ASSERT_NE(at, std::string::npos) << "the program's assembly identity";
  const std::size_t from = at + identity.size();
  const std::string version = text.substr(from, text.find('"', from) - from);
  const ShownVersion shown = shownVersion();
  EXPECT_EQ(version, std::to_string(shown.major) + "." + std::to_string(shown.minor) + "." +
                         std::to_string(shown.patch) + ".0")
      << "the manifest's version has four parts, the shown version's";
}

}  // namespace
}  // namespace termwise::driver
