// test_file.cpp: the file routines: the fallback tries through "555\" and the CD root, bounded
// whole-file reads, writes that keep the old copy, names, listings and bitmaps.
#include <gtest/gtest.h>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/sys_settings.h"
#include "platform/plat.h"
#include "qz_test.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string fileCwd() {
  char buffer[FILE_PATH_MAX];
  platGetcwd(buffer, sizeof buffer);
  return buffer;
}

// A game folder (the start directory) and a CD folder mapped as drive D.
class FileTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_cwd_ = fileCwd();
    unsetenv("QZ_CD_ROOT");
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    qzt::fs::create_directories(game_);
    qzt::fs::create_directories(cd_);
    ASSERT_EQ(platChdir(game_.c_str()), 1);
    ASSERT_EQ(fileTakeStartDirectory(), 1);
    settings.cd_drive = 'D';
    platSetDriveRoot('D', cd_.c_str());
    log_started = 0;
    logWrite("Debug and status report on ");
  }
  void TearDown() override {
    platChdir(saved_cwd_.c_str());
    for (char c = 'A'; c <= 'Z'; c++)
      platSetDriveRoot(c, nullptr);
    unsetenv("QZ_CD_ROOT");
    unsetenv("QZ_FIXED_TIME");
    start_directory[0] = 0;
    log_started = 0;
  }
  void put(const qzt::fs::path& p, const std::string& text) {
    qzt::fs::create_directories(p.parent_path());
    qzt::writeText(p, text);
  }
  std::string readPart(const char* name, int64_t offset = 0) {
    char buffer[64] = {};
    int64_t got = fileReadPart(name, buffer, sizeof buffer - 1, offset);
    return std::string(buffer, static_cast<size_t>(got));
  }
  std::vector<std::string> logLines() { return qzt::readLines(game_ / "status.txt"); }

  qzt::ScratchDir root_{"qz-file"};
  qzt::fs::path game_ = root_ / "game";
  qzt::fs::path cd_ = root_ / "cd";
  std::string saved_cwd_;
};

TEST_F(FileTest, FallbackOrder) {
  put(game_ / "qz.555", "game root");
  put(game_ / "555" / "Img.555", "game 555");
  put(cd_ / "555" / "cdimg.555", "cd 555");
  put(cd_ / "rootonly.555", "cd root"); // image data on the CD lies under "555\" only
  put(game_ / "555" / "both.555", "game copy");
  put(cd_ / "555" / "both.555", "cd copy");
  put(cd_ / "wavs" / "drum.wav", "cd wav");
  put(cd_ / "Smk" / "Intro.SMK", "cd smk");
  put(game_ / "wavs" / "local.wav", "game wav");
  put(cd_ / "wavs" / "local.wav", "cd wav copy");
  put(cd_ / "Vorlan3.ini", "RAM=64");
  put(cd_ / "qz.inf", "settings");
  struct Case {
    const char* name;
    const char* expect;
  } cases[] = {
      {"qz.555", "game root"},
      {"img.555", "game 555"},
      {"CDIMG.555", "cd 555"},
      {"rootonly.555", ""},
      {"both.555", "game copy"},
      {"wavs\\drum.wav", "cd wav"},
      {"smk\\intro.smk", "cd smk"},
      {"wavs\\local.wav", "game wav"},
      {"wavs\\none.wav", ""},
      {"Vorlan3.ini", ""}, // only the working directory counts for other files
      {"qz.inf", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readPart(c.name), c.expect) << c.name;
    EXPECT_EQ(fileCwd(), game_.string()) << c.name << ": the start directory is restored";
  }
  EXPECT_EQ(readPart("cdimg.555", 3), "555");
  EXPECT_STREQ(cd_path, "D:\\");
}

TEST_F(FileTest, FallbackBeforeStartDirectoryIsTaken) {
  // The ini file and the text are read before start-up takes the start directory.
  put(cd_ / "wavs" / "drum.wav", "cd wav");
  start_directory[0] = 0;
  EXPECT_EQ(readPart("Vorlan3.ini"), "");
  EXPECT_EQ(readPart("wavs\\drum.wav"), "cd wav");
  EXPECT_EQ(fileCwd(), game_.string());
  EXPECT_EQ(std::string(start_directory), game_.string());
  EXPECT_EQ(logLines().size(), 2u); // no complaint about the directory
}

TEST_F(FileTest, FailedReturnStaysAndRecovers) {
  // The start directory vanishes while the working directory is on the CD: the return fails
  // (its log line has no folder to go to) and a later return works again.
  qzt::ScratchDir elsewhere("qz-file-start");
  std::strcpy(start_directory, (elsewhere / "gone").c_str());
  ASSERT_EQ(platChdir("D:\\"), 1);
  fileRestoreDir();
  EXPECT_EQ(fileCwd(), "D:\\");
  std::strcpy(start_directory, game_.c_str()); // the log lives in the start directory
  fileRestoreDir();
  EXPECT_EQ(fileCwd(), game_.string());
  EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(FileTest, IniOnlyInWorkingDirectory) {
  put(game_ / "vorlan3.INI", "RAM=64\r\nCDDrive=E\r\n");
  EXPECT_EQ(readPart("Vorlan3.ini"), "RAM=64\r\nCDDrive=E\r\n");
}

TEST_F(FileTest, CdRootFromEnvironmentAndDriveLetter) {
  put(cd_ / "wavs" / "drum.wav", "cd wav");
  settings.cd_drive = 'F'; // not mapped by letter
  EXPECT_EQ(readPart("wavs\\drum.wav"), "");
  setenv("QZ_CD_ROOT", cd_.c_str(), 1);
  EXPECT_EQ(readPart("wavs\\drum.wav"), "cd wav");
  EXPECT_STREQ(cd_path, "F:\\");
  unsetenv("QZ_CD_ROOT");
  settings.cd_drive = 'd'; // a lower-case letter from the ini names the same drive
  EXPECT_EQ(readPart("wavs\\drum.wav"), "cd wav");
  settings.cd_drive = 0; // no letter: no CD
  EXPECT_EQ(readPart("wavs\\drum.wav"), "");
  EXPECT_EQ(fileCwd(), game_.string());
}

TEST_F(FileTest, NoCdAtAllLeavesDirectoryAlone) {
  platSetDriveRoot('D', nullptr);
  EXPECT_EQ(readPart("wavs\\drum.wav"), "");
  EXPECT_EQ(fileChdirCd("wavs\\drum.wav"), 0);
  EXPECT_EQ(fileCwd(), game_.string());
  EXPECT_EQ(logLines().size(), 2u); // nothing logged for a missing file
}

TEST_F(FileTest, ChdirCdByExtension) {
  struct Case {
    const char* name;
    int changes;
    const char* remembered;
  } cases[] = {
      {"wavs\\a.wav", 1, "WAV"}, {"X.Smk", 1, "SMK"}, {"pic.555", 1, "555"},
      {"qz.inf", 0, "INF"},      {"noext", 0, ""},    {"a.wa", 0, "WA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileChdirCd(c.name), c.changes) << c.name;
    EXPECT_STREQ(remembered_extension, c.remembered) << c.name;
    EXPECT_EQ(fileCwd(), c.changes ? std::string("D:\\") : game_.string()) << c.name;
    fileRestoreDir();
    EXPECT_EQ(fileCwd(), game_.string());
  }
}

TEST_F(FileTest, ExistsAndExistsOrCd) {
  put(game_ / "here.wav", "x");
  put(cd_ / "there.wav", "x");
  put(cd_ / "there.txt", "x");
  EXPECT_EQ(fileExistsOrCd("HERE.wav"), 1);
  EXPECT_EQ(fileExistsOrCd("there.wav"), 1);
  EXPECT_EQ(fileExistsOrCd("there.txt"), 0);
  EXPECT_EQ(fileExistsOrCd("absent.wav"), 0);
  EXPECT_EQ(fileCwd(), game_.string());
  // fileExists returns to the start directory first.
  ASSERT_EQ(platChdir("D:\\"), 1);
  EXPECT_EQ(fileExists("here.wav"), 1);
  EXPECT_EQ(fileCwd(), game_.string());
  EXPECT_EQ(fileExists("there.wav"), 0);
}

TEST_F(FileTest, ReadRowsRectangleWithFallback) {
  // Four file rows of 8 bytes: byte = row * 16 + column.
  std::string rows;
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 8; c++)
      rows += static_cast<char>(r * 16 + c);
  put(cd_ / "555" / "ext.555", rows);
  uint8_t buffer[16];
  std::memset(buffer, 0xEE, sizeof buffer);
  EXPECT_EQ(fileReadRows("ext.555", buffer, 12, 4, 3, 2, 8), 12);
  const uint8_t expect[12] = {2, 3, 4, 5, 18, 19, 20, 21, 34, 35, 36, 37};
  EXPECT_EQ(std::memcmp(buffer, expect, 12), 0);
  EXPECT_EQ(buffer[12], 0xEE);
  // Capacity stops whole rows; the end of the file stops the rest.
  std::memset(buffer, 0xEE, sizeof buffer);
  EXPECT_EQ(fileReadRows("ext.555", buffer, 10, 4, 3, 2, 8), 8);
  EXPECT_EQ(buffer[8], 0xEE);
  EXPECT_EQ(fileReadRows("ext.555", buffer, 16, 4, 4, 14, 8), 10); // two rows, then 2 bytes at the end
  EXPECT_EQ(fileReadRows("ext.555", buffer, 16, 4, -1, 0, 8), 0);
  EXPECT_EQ(fileCwd(), game_.string());
}

TEST_F(FileTest, ReadAllIsBoundedByCapacity) {
  put(game_ / "qz.inf", std::string(560, 'a'));
  std::vector<uint8_t> record(560, 0);
  size_t length = 0;
  EXPECT_EQ(fileReadAll("QZ.INF", record.data(), record.size(), &length), 1);
  EXPECT_EQ(length, 560u);
  EXPECT_EQ(record[559], 'a');

  put(game_ / "qz.inf", std::string(561, 'b'));
  std::fill(record.begin(), record.end(), 0);
  EXPECT_EQ(fileReadAll("qz.inf", record.data(), record.size(), &length), 0);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(record[0], 0); // refused: nothing read
  std::vector<std::string> lines = logLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], " 03:04:05   ERR:File too large, not read: qz.inf  ");

  EXPECT_EQ(fileReadAll("absent.inf", record.data(), record.size()), 0);
  EXPECT_EQ(logLines().size(), 3u);
}

TEST_F(FileTest, ReadOverOverridesOnlyWhatTheFileHolds) {
  uint8_t record[8];
  uint8_t guard[4];
  std::memset(record, 'r', sizeof record);
  std::memset(guard, 'g', sizeof guard);
  put(game_ / "short.inf", "abc");
  size_t length = 0;
  EXPECT_EQ(fileReadOver("short.inf", record, sizeof record, &length), 1);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 8), "abcrrrrr");

  // A longer file is cut at the record, with one log line.
  uint8_t big[12];
  std::memset(big, 'r', sizeof big);
  put(game_ / "long.inf", "0123456789AB");
  EXPECT_EQ(fileReadOver("long.inf", big, 8, &length), 1);
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(big), 12), "01234567rrrr");
  std::vector<std::string> lines = logLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], " 03:04:05   ERR:File longer than its record, rest ignored: long.inf  ");

  EXPECT_EQ(fileReadOver("absent.inf", record, sizeof record), 0);
  EXPECT_EQ(guard[0], 'g');
}

TEST_F(FileTest, WriteAllReplacesThroughTemporaryName) {
  put(game_ / "qz.inf", "old copy");
  EXPECT_EQ(fileWriteAll("qz.inf", "new copy!", 9), 1);
  EXPECT_EQ(qzt::readText(game_ / "qz.inf"), "new copy!");
  EXPECT_FALSE(qzt::fs::exists(game_ / (std::string("qz.inf") + FILE_TEMP_SUFFIX)));
  EXPECT_EQ(fileWriteAll("fresh.inf", "", 0), 1);
  EXPECT_TRUE(qzt::fs::exists(game_ / "fresh.inf"));
}

TEST_F(FileTest, FailedWriteKeepsOldCopy) {
  put(game_ / "qz.inf", "old copy");
  // The temporary file lands on a full device: every write to it fails.
  qzt::fs::path temp = game_ / (std::string("qz.inf") + FILE_TEMP_SUFFIX);
  qzt::fs::create_symlink("/dev/full", temp);
  std::string data(4096, 'n');
  EXPECT_EQ(fileWriteAll("qz.inf", data.data(), data.size()), 0);
  EXPECT_EQ(qzt::readText(game_ / "qz.inf"), "old copy");
  EXPECT_FALSE(qzt::fs::exists(qzt::fs::symlink_status(temp)));
  // A folder where the file should go cannot be replaced either.
  qzt::fs::create_directories(game_ / "taken");
  EXPECT_EQ(fileWriteAll("taken", "x", 1), 0);
  EXPECT_TRUE(qzt::fs::is_directory(game_ / "taken"));
  EXPECT_FALSE(qzt::fs::exists(game_ / (std::string("taken") + FILE_TEMP_SUFFIX)));
}

TEST_F(FileTest, WriteAtAndSize) {
  EXPECT_EQ(fileWriteAt("emp.bin", "HEAD", 4, 0), 4);
  EXPECT_EQ(fileWriteAt("EMP.bin", "BLK", 3, 10), 3);
  EXPECT_EQ(fileSize("emp.bin"), 13);
  std::string text = qzt::readText(game_ / "emp.bin");
  EXPECT_EQ(text.substr(0, 4), "HEAD");
  EXPECT_EQ(text.substr(10), "BLK");
  EXPECT_EQ(fileWriteAt("emp.bin", "X", 1, 1), 1); // no truncation
  EXPECT_EQ(fileSize("emp.bin"), 13);
  EXPECT_EQ(fileWriteAt("emp.bin", "X", 1, -1), 0);
  EXPECT_EQ(fileSize("absent.bin"), 0);
  EXPECT_EQ(fileWriteAt("nofolder\\x.bin", "X", 1, 0), 0);
}

TEST_F(FileTest, ListOf150FilesKeeps100SortedByFirstCharacter) {
  qzt::fs::create_directories(game_ / "Saves");
  std::vector<std::string> names;
  for (int i = 0; i < 150; i++) {
    char name[40];
    char first = static_cast<char>((i % 2 ? 'A' : 'a') + (i * 7) % 26);
    std::snprintf(name, sizeof name, "%c%03d.sav", first, i);
    names.push_back(name);
    qzt::writeText(game_ / "Saves" / name, "x");
  }
  qzt::writeText(game_ / "Saves" / "other.map", "x");
  // The listing comes in name order regardless of case; its first 100 are kept, then ordered
  // by the byte value of the first character alone, so upper case goes first and names with
  // the same first character keep their listing order.
  auto no_case = [](const std::string& a, const std::string& b) {
    std::string la = a, lb = b;
    for (char& c : la)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lb)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return la != lb ? la < lb : a < b;
  };
  std::sort(names.begin(), names.end(), no_case);
  names.resize(100);
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
  });
  fileListFind("saves\\*.SAV");
  ASSERT_EQ(file_list_count, 100);
  for (int i = 0; i < 100; i++)
    EXPECT_EQ(std::string(file_list[i]), names[static_cast<size_t>(i)].substr(0, 4)) << i;

  fileListFind("*.none");
  EXPECT_EQ(file_list_count, 0);
  EXPECT_EQ(file_list[0][0], 0);
}

TEST_F(FileTest, ListCutsLongNamesAndAtFirstDot) {
  std::string long_name = std::string(40, 'q') + ".sav";
  qzt::writeText(game_ / long_name, "x");
  qzt::writeText(game_ / "two.dots.sav", "x");
  fileListFind("*.sav");
  ASSERT_EQ(file_list_count, 2);
  EXPECT_EQ(std::string(file_list[0]), std::string(33, 'q'));
  EXPECT_STREQ(file_list[1], "two");
}

TEST_F(FileTest, SortComparesFirstCharacterOnlyAndStopsAtEmpty) {
  const char* before[] = {"b2", "a1", "b1", "\xe9t", "A0"};
  for (auto& entry : file_list)
    entry[0] = 0;
  for (int i = 0; i < 5; i++)
    std::strcpy(file_list[i], before[i]);
  std::strcpy(file_list[6], "0late"); // behind the empty entry 5: never moved
  fileListSort();
  const char* after[] = {"A0", "a1", "b2", "b1", "\xe9t"};
  for (int i = 0; i < 5; i++)
    EXPECT_STREQ(file_list[i], after[i]) << i;
  EXPECT_STREQ(file_list[6], "0late");
}

TEST_F(FileTest, NamesAndExtensions) {
  char name[FILE_NAME_MAX] = "city.sav";
  fileRememberExtension("map.MAP");
  EXPECT_STREQ(remembered_extension, "MAP");
  fileApplyExtension(name);
  EXPECT_STREQ(name, "city.MAP");
  fileReplaceExtension(name, "sav");
  EXPECT_STREQ(name, "city.sav");
  EXPECT_STREQ(remembered_extension, "sav");
  fileCutExtension(name);
  EXPECT_STREQ(name, "city");
  fileAppendExtension(name, sizeof name);
  EXPECT_STREQ(name, "city.sav");
  char plain[FILE_NAME_MAX] = "plain";
  fileApplyExtension(plain); // no '.': nothing
  EXPECT_STREQ(plain, "plain");
  char tight[8] = "abcd";
  fileAppendExtension(tight, sizeof tight); // "abcd.sav" needs 9 bytes
  EXPECT_STREQ(tight, "abcd");
  fileRememberExtension("none");
  EXPECT_STREQ(remembered_extension, "");
}

// An 8-bit bitmap file image: file header, information header, no palette, pixel rows.
std::vector<uint8_t> fileTestBitmap(int32_t width, int32_t height, uint16_t bits) {
  uint32_t stride = (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
  std::vector<uint8_t> bmp(54 + stride * static_cast<uint32_t>(height));
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++)
      bmp[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bmp[26] = 1;
  bmp[28] = static_cast<uint8_t>(bits);
  put32(34, stride * static_cast<uint32_t>(height));
  for (size_t i = 54; i < bmp.size(); i++)
    bmp[i] = static_cast<uint8_t>(i - 54);
  return bmp;
}

TEST(FileBitmap, RotateReversesRowsAndBack) {
  std::vector<uint8_t> bmp = fileTestBitmap(4, 3, 8);
  const std::vector<uint8_t> original = bmp;
  EXPECT_EQ(fileBmpDataOffset(bmp.data(), bmp.size()), 54u);
  ASSERT_EQ(fileBmpRotate(bmp.data(), bmp.size()), 1);
  const uint8_t rows[12] = {8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3};
  EXPECT_EQ(std::memcmp(bmp.data() + 54, rows, 12), 0);
  ASSERT_EQ(fileBmpRotate(bmp.data(), bmp.size()), 1);
  EXPECT_EQ(bmp, original);
  // A width that is not a multiple of 4 keeps each padded row whole.
  std::vector<uint8_t> odd = fileTestBitmap(3, 2, 8);
  ASSERT_EQ(fileBmpRotate(odd.data(), odd.size()), 1);
  const uint8_t odd_rows[8] = {4, 5, 6, 7, 0, 1, 2, 3};
  EXPECT_EQ(std::memcmp(odd.data() + 54, odd_rows, 8), 0);
}

TEST(FileBitmap, CorruptImagesAreRefusedUnchanged) {
  std::vector<uint8_t> bmp = fileTestBitmap(4, 3, 8);
  EXPECT_EQ(fileBmpDataOffset(bmp.data(), 13), 0u);
  EXPECT_EQ(fileBmpRotate(bmp.data(), 53), 0);
  std::vector<uint8_t> truncated(bmp.begin(), bmp.end() - 1);
  const std::vector<uint8_t> before = truncated;
  EXPECT_EQ(fileBmpRotate(truncated.data(), truncated.size()), 0);
  EXPECT_EQ(truncated, before);
  std::vector<uint8_t> tall = bmp;
  tall[24] = 0x10; // height far beyond the image
  EXPECT_EQ(fileBmpRotate(tall.data(), tall.size()), 0);
  std::vector<uint8_t> far = bmp;
  far[12] = 0x01; // data offset past the end
  EXPECT_EQ(fileBmpDataOffset(far.data(), far.size()), 0u);
  EXPECT_EQ(fileBmpRotate(far.data(), far.size()), 0);
}

} // namespace
