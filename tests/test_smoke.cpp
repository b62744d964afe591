// test_smoke.cpp: the build links and the test runner works.
#include <gtest/gtest.h>

#include "platform/plat.h"

TEST(Smoke, BackendNames) {
  EXPECT_EQ(platInit("nonsense"), 0);
  EXPECT_EQ(platInit("headless"), 1);
  platShutdown();
}
