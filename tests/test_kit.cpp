// test_kit.cpp: qzkit writes its data set, and the engine reads it back by its own rules.
#include <gtest/gtest.h>

#include "datakit/kit_bytes.h"
#include "engine/file.h"
#include "platform/plat.h"
#include "qz_test.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The ini key rule: the first occurrence of the key, then the first '=' from there on; the
// value starts right after it. -1 when the key rule finds nothing.
int kitTestIniValueAt(const std::string& bytes, const char* key) {
  size_t p = bytes.find(key);
  size_t from = p == std::string::npos ? 0 : p;
  size_t q = bytes.find('=', from);
  if (p == std::string::npos || q == std::string::npos)
    return -1;
  return static_cast<int>(q + 1);
}

TEST(Kit, WritesIniAndFoldersTheEngineReads) {
  qzt::ScratchDir scratch("qz-kit");
  qzt::fs::path out = scratch / "nested" / "data";
  qzt::RunResult r = qzt::run({qzt::binary("qzkit"), out.string()}, scratch.path());
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const char* folder : {"wavs", "smk", "555"})
    EXPECT_TRUE(qzt::fs::is_directory(out / folder)) << folder;
  for (const auto& entry : qzt::fs::recursive_directory_iterator(out))
    EXPECT_EQ(entry.path().filename().string().find("tmp"), std::string::npos) << entry.path();

  char saved[FILE_PATH_MAX];
  platGetcwd(saved, sizeof saved);
  ASSERT_EQ(platChdir(out.c_str()), 1);
  char buffer[20000];
  int64_t got = fileReadPart("Vorlan3.ini", buffer, sizeof buffer, 0);
  platChdir(saved);
  ASSERT_GT(got, 0);
  std::string bytes(buffer, static_cast<size_t>(got));
  int ram = kitTestIniValueAt(bytes, "RAM");
  int cd = kitTestIniValueAt(bytes, "CDDrive");
  ASSERT_GE(ram, 0);
  ASSERT_GE(cd, 0);
  EXPECT_GT(std::atoi(bytes.c_str() + ram), 23);
  EXPECT_EQ(std::atoi(bytes.c_str() + ram), 64);
  EXPECT_EQ(bytes[static_cast<size_t>(cd)], 'D');
}

TEST(Kit, UsageAndRepeatedRuns) {
  qzt::ScratchDir scratch("qz-kit");
  EXPECT_EQ(qzt::run({qzt::binary("qzkit")}, scratch.path()).exit_code, 2);
  // Writing over an earlier data set replaces its files.
  qzt::writeText(scratch / "Vorlan3.ini", "stale");
  qzt::RunResult r = qzt::run({qzt::binary("qzkit"), scratch.str()}, scratch.path());
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(qzt::readText(scratch / "Vorlan3.ini").find("RAM=64"), std::string::npos);
  // An output path that is a file cannot hold a data set.
  qzt::writeText(scratch / "plainfile", "x");
  EXPECT_EQ(qzt::run({qzt::binary("qzkit"), (scratch / "plainfile").string()}, scratch.path()).exit_code, 1);
}

TEST(Kit, ByteWriterIsLittleEndian) {
  kit_bytes b;
  kitPut8(&b, 0x1FF);
  kitPut16(&b, 0xA1B2);
  kitPutI32(&b, -2);
  kitPutText(&b, "abcdef", 4);
  kitPutZeros(&b, 1);
  kitPatch32(&b, 3, 0x01020304);
  const uint8_t expect[] = {0xFF, 0xB2, 0xA1, 0x04, 0x03, 0x02, 0x01, 'a', 'b', 'c', 0, 0};
  ASSERT_EQ(kitSize(&b), sizeof expect);
  EXPECT_EQ(std::memcmp(b.data.data(), expect, sizeof expect), 0);
}

} // namespace
