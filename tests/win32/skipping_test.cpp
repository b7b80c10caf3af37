// One test, which skips: the Windows trees' entries must fail on it, since
// one entry runs a whole test program and a skip there would read as a
// pass.
#include <gtest/gtest.h>

TEST(Skipping, SkipsOnPurpose) { GTEST_SKIP() << "skipped on purpose"; }
