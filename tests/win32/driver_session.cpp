// A long session in one process, and the smoke test that the release
// checks run on an installed or unpacked copy.
#include "driver.h"

namespace termwise::driver {
namespace {

// Each command of the table 80 times in one process, each with its
// session conversation (expected.h): its memory after the first 20 rounds
// and after the last must not differ by 256 KiB or more, which a leak of
// 1.5 KiB a run reaches (Wine's own growth is some 50 KiB over 180
// rounds), and its GDI and USER object counts must not change where Wine
// reports them. Each round takes half a second under Wine.
using LongSession = Started;

TEST_F(LongSession, KeepsItsMemoryAndHandles) {
  constexpr int kRounds = 80;
  constexpr int kWarmUp = 20;
  constexpr SIZE_T kGrowth = 256 * 1024;
  const std::vector<Conversation> runs = asDriven(ex::sessionConversations());
  struct Reading {
    SIZE_T privateBytes = 0;
    DWORD gdi = 0, user = 0;
    int windows = 0;  // the program's windows, counted where Wine counts no objects
    HFONT font = nullptr;
  };
  const auto read = [&] {
    Reading r;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(program.processHandle(), &counters, sizeof counters)) {
      r.privateBytes = counters.PagefileUsage;
    }
    r.gdi = GetGuiResources(program.processHandle(), GR_GDIOBJECTS);
    r.user = GetGuiResources(program.processHandle(), GR_USEROBJECTS);
    r.windows = program.windowCount();
    r.font = reinterpret_cast<HFONT>(SendMessageW(program.button(kType1), WM_GETFONT, 0, 0));
    return r;
  };
  Reading early;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    for (const Conversation& c : runs) run(program, c);
    // A round that went wrong says so once, rather than in every round after.
    if (HasFailure()) return;
    if (round == kWarmUp) early = read();
  }
  const Reading late = read();
  std::printf("long session: private bytes %llu -> %llu, GDI objects %lu -> %lu, "
              "USER objects %lu -> %lu, windows %d -> %d\n",
              static_cast<unsigned long long>(early.privateBytes),
              static_cast<unsigned long long>(late.privateBytes), early.gdi, late.gdi,
              early.user, late.user, early.windows, late.windows);
  ASSERT_GT(early.privateBytes, 0u) << "the process's memory can be read";
  EXPECT_LT(late.privateBytes, early.privateBytes + kGrowth) << "memory grew by 256 KiB or more";
  EXPECT_EQ(late.gdi, early.gdi) << "GDI objects";
  EXPECT_EQ(late.user, early.user) << "USER objects";
  EXPECT_EQ(late.windows, early.windows) << "windows of the program, dialogs all gone";
  EXPECT_EQ(late.font, early.font) << "the buttons keep their one font";
}

// --- An installed or unpacked copy, as the release checks run it ---

using Smoke = Started;

TEST_F(Smoke, OneCommandThenClose) {
  run(program, sumToLastItem("one command"));
  expectClosingEndsTheProgram(program);
}


}  // namespace
}  // namespace termwise::driver
