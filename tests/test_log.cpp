// test_log.cpp: the status log's lines, byte for byte, with a fixed clock.
#include <gtest/gtest.h>

#include "engine/file.h"
#include "engine/log.h"
#include "platform/plat.h"
#include "qz_test.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Checks the text that logWrite puts into status.txt under start_directory, with the clock fixed
// through QZ_FIXED_TIME so that lines can be compared whole. The first call while log_started is 0
// replaces the file with a heading and a row of dashes; later calls append one timed line each.
// These globals outlast a test, so the fixture sets them before and clears them after each one.
class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    std::strcpy(start_directory, dir_.str().c_str());
    log_started = 0;
  }
  void TearDown() override {
    unsetenv("QZ_FIXED_TIME");
    start_directory[0] = 0;
    log_started = 0;
  }
  std::string text() { return qzt::readText(dir_ / "status.txt"); }
  qzt::ScratchDir dir_{"qz-log"};
};

const std::string LOG_DASHES(60, '-');

TEST_F(LogTest, LinesByteForByte) {
  // Old content that must be gone afterwards: the first write starts the file anew.
  qzt::writeText(dir_ / "status.txt", "left from the last run\r\n");
  // The opening call uses only its message, followed by the date; the text and number are dropped.
  EXPECT_EQ(logWrite("Debug and status report on ", "ignored", 8), 0);
  EXPECT_EQ(log_started, 1);
  logWrite("OK :QZ setup.");
  // The number is passed one higher than it is printed, because 0 means no number: 1 prints 0, 43
  // prints 42 and -4 prints -5.
  logWrite("OK :removed manmades=", nullptr, 1);
  logWrite("ERR:CHD  not reserted is now", "D:\\");
  logWrite("msg", "text", 43);
  logWrite("none", nullptr, 0);
  logWrite("max", nullptr, INT32_MAX);
  logWrite("negative", nullptr, -4);
  // An empty text is not the same as a null one: it still adds its two closing spaces.
  logWrite("", "");
  EXPECT_EQ(text(), "Debug and status report on Fri Jan  5\r\n" + LOG_DASHES + "\r\n" +
                        " 03:04:05   OK :QZ setup.\r\n"
                        " 03:04:05   OK :removed manmades=0  \r\n"
                        " 03:04:05   ERR:CHD  not reserted is nowD:\\  \r\n"
                        " 03:04:05   msgtext  42  \r\n"
                        " 03:04:05   none\r\n"
                        " 03:04:05   max2147483646  \r\n"
                        " 03:04:05   negative-5  \r\n"
                        " 03:04:05     \r\n");
  // Calls without a number leave the buffer alone, so it still holds the one from the "negative"
  // line.
  EXPECT_STREQ(number_buffer, "-5");
}

TEST_F(LogTest, LongPartsAreCutAt100) {
  std::string message(150, 'm'), extra(150, 't');
  logWrite(message.c_str()); // the first line cuts too, before the date
  // Message and text are cut separately, so a line can carry 100 characters of each before the
  // number.
  logWrite(message.c_str(), extra.c_str(), 6);
  std::vector<std::string> lines = qzt::readLines(dir_ / "status.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(100, 'm') + "Fri Jan  5");
  EXPECT_EQ(lines[1], LOG_DASHES);
  EXPECT_EQ(lines[2], " 03:04:05   " + std::string(100, 'm') + std::string(100, 't') + "  5  ");
}

TEST_F(LogTest, FixedAndRealTimeText) {
  setenv("QZ_FIXED_TIME", "2024-12-25 23:59:59", 1);
  logTakeTime();
  EXPECT_STREQ(time_text, "Wed Dec 25 23:59:59 2024\n");
  // A value that cannot be parsed falls back to the real clock, so only the layout can be checked:
  // 24 characters and a newline, with separators at fixed places.
  setenv("QZ_FIXED_TIME", "not a time", 1);
  logTakeTime();
  std::string real = time_text;
  ASSERT_EQ(real.size(), 25u) << real;
  EXPECT_EQ(real[10], ' ');
  EXPECT_EQ(real[13], ':');
  EXPECT_EQ(real[16], ':');
  EXPECT_EQ(real[19], ' ');
  EXPECT_EQ(real[24], '\n');
}

TEST_F(LogTest, TwoThreadsNeverMixALine) {
  // Writes the heading before the threads start, so both of them only append and the first two
  // lines are known.
  logWrite("Debug and status report on ");
  const int lines_each = 300;
  auto writer = [](const char* message) {
    for (int i = 0; i < lines_each; i++)
      logWrite(message, "with text", i + 1);
  };
  std::thread a(writer, "OK :main thread line");
  std::thread b(writer, "ERR:timer thread line");
  a.join();
  b.join();
  std::vector<std::string> lines = qzt::readLines(dir_ / "status.txt");
  // Two heading lines and 300 from each thread, 602 in all; a lost or split line changes the
  // count.
  ASSERT_EQ(lines.size(), 2u + 2 * lines_each);
  int from_a = 0, from_b = 0;
  for (size_t i = 2; i < lines.size(); i++) {
    const std::string& line = lines[i];
    bool is_a = line.rfind(" 03:04:05   OK :main thread linewith text  ", 0) == 0;
    bool is_b = line.rfind(" 03:04:05   ERR:timer thread linewith text  ", 0) == 0;
    EXPECT_TRUE(is_a || is_b) << line;
    EXPECT_EQ(line.substr(line.size() - 2), "  ") << line;
    from_a += is_a;
    from_b += is_b;
  }
  EXPECT_EQ(from_a, lines_each);
  EXPECT_EQ(from_b, lines_each);
}

TEST_F(LogTest, UnwritableFolderReportsFailure) {
  // This folder is never created, so the file cannot be opened. log_started must stay 0, as no
  // heading was written.
  std::strcpy(start_directory, (dir_ / "missing").c_str());
  EXPECT_EQ(logWrite("Debug and status report on "), -1);
  EXPECT_EQ(log_started, 0);
  EXPECT_EQ(logFlush(5), -1);
}

} // namespace
