// test_plat_file.cpp: the platform's file calls: backslash and case-insensitive names, drive
// roots, the per-thread working directory and folder listings.
#include <gtest/gtest.h>

#include "platform/plat.h"
#include "qz_test.h"

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using qzt::fs::path;

// Path text longer than the 4096-byte buffer would come back empty rather than cut, the behaviour
// that ChdirAndGetcwd checks with a tiny buffer.
std::string platCwdText() {
  char buffer[4096];
  platGetcwd(buffer, sizeof buffer);
  return buffer;
}

// Returns the thread to where it was and forgets drive mappings.
class PlatFile : public ::testing::Test {
protected:
  // The folder is saved before the change, since TearDown needs it to go back. QZ_CD_ROOT is
  // cleared first, or a value from the caller's environment would give every unmapped drive letter
  // a folder.
  void SetUp() override {
    saved_cwd_ = platCwdText();
    unsetenv("QZ_CD_ROOT");
    ASSERT_EQ(platChdir(dir_.str().c_str()), 1);
  }
  // Working folder, environment and drive mappings all outlive the fixture object, so they are put
  // back by hand. All 26 letters are cleared, which spares a test from recording which ones it
  // mapped.
  void TearDown() override {
    platChdir(saved_cwd_.c_str());
    unsetenv("QZ_CD_ROOT");
    for (char c = 'A'; c <= 'Z'; c++)
      platSetDriveRoot(c, nullptr);
  }
  // A failed open becomes the text "<missing>", so tables can hold success and failure in one
  // string column. An existing empty file gives an empty string and stays distinct from a missing
  // one.
  std::string readVia(const char* name) {
    int fd = platFileOpen(name, PLAT_O_READ);
    if (fd < 0)
      return "<missing>";
    std::string text(static_cast<size_t>(platFileLength(fd)), '\0');
    platFileRead(fd, text.data(), text.size());
    platFileClose(fd);
    return text;
  }
  qzt::ScratchDir dir_{"qz-platfile"};
  std::string saved_cwd_;
};

TEST_F(PlatFile, BackslashesAndCaseInsensitiveNames) {
  qzt::fs::create_directories(dir_ / "Wavs" / "Sub");
  qzt::writeText(dir_ / "Wavs" / "Sub" / "Hello.WAV", "sound");
  qzt::writeText(dir_ / "The_empire.555", "picture");
  // The dotted row walks to wavs, into sub, back up and into sub again, so it must end at the same
  // file as the plain rows. The last three rows fail at the file, at the folder and on the kind of
  // entry.
  struct Case {
    const char* name;
    const char* expect;
  } cases[] = {
      {"wavs\\sub\\hello.wav", "sound"},
      {"WAVS/SUB/HELLO.wav", "sound"},
      {"Wavs\\Sub\\Hello.WAV", "sound"},
      {".\\wavs\\.\\sub\\..\\sub\\hello.wav", "sound"},
      {"the_EMPIRE.555", "picture"},
      {"wavs\\missing.wav", "<missing>"},
      {"nofolder\\hello.wav", "<missing>"},
      {"wavs", "<missing>"}, // a folder is not a file
  };
  for (const Case& c : cases)
    EXPECT_EQ(readVia(c.name), c.expect) << c.name;
}

// The three names differ only in case, so this test needs a host file system that keeps them as
// three files.
TEST_F(PlatFile, ExactNameWinsOverOtherCases) {
  qzt::writeText(dir_ / "data.txt", "lower");
  qzt::writeText(dir_ / "DATA.TXT", "upper");
  qzt::writeText(dir_ / "Data.txt", "mixed");
  EXPECT_EQ(readVia("DATA.TXT"), "upper");
  EXPECT_EQ(readVia("data.txt"), "lower");
  // No exact match: the first in byte order ("DATA.TXT" < "Data.txt" < "data.txt").
  EXPECT_EQ(readVia("dAtA.TxT"), "upper");
}

TEST_F(PlatFile, CreateKeepsGivenNameInMatchedFolder) {
  qzt::fs::create_directories(dir_ / "Saves");
  // Only the folder part is matched to what is on disk: SAVES finds Saves, while the new last name
  // is stored exactly as given.
  int fd = platFileOpen("SAVES\\New Game.sav", PLAT_O_WRITE | PLAT_O_CREATE | PLAT_O_TRUNC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(platFileWrite(fd, "abc", 3), 3);
  platFileClose(fd);
  EXPECT_EQ(qzt::readText(dir_ / "Saves" / "New Game.sav"), "abc");
  EXPECT_FALSE(qzt::fs::exists(dir_ / "SAVES"));
  // Creating over an existing name of another case writes that file, not a second one.
  fd = platFileOpen("saves\\NEW GAME.SAV", PLAT_O_WRITE | PLAT_O_CREATE | PLAT_O_TRUNC);
  ASSERT_GE(fd, 0);
  platFileWrite(fd, "x", 1);
  platFileClose(fd);
  EXPECT_EQ(qzt::readText(dir_ / "Saves" / "New Game.sav"), "x");
  EXPECT_EQ(std::distance(qzt::fs::directory_iterator(dir_ / "Saves"), {}), 1);
  // A missing folder on the way is not created.
  EXPECT_EQ(platFileOpen("nowhere\\x.sav", PLAT_O_WRITE | PLAT_O_CREATE), -1);
}

TEST_F(PlatFile, SeekReadWriteAppendLength) {
  // The third argument of platFileSeek picks the origin: 0 counts from the start and 2 from the
  // end, so -2 in a 10-byte file lands on 8. Origin 7 is refused with -1.
  int fd = platFileOpen("f.bin", PLAT_O_READ | PLAT_O_WRITE | PLAT_O_CREATE);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(platFileWrite(fd, "0123456789", 10), 10);
  EXPECT_EQ(platFileLength(fd), 10);
  EXPECT_EQ(platFileSeek(fd, 4, 0), 4);
  char got[8] = {};
  EXPECT_EQ(platFileRead(fd, got, 3), 3);
  EXPECT_EQ(std::string(got, 3), "456");
  EXPECT_EQ(platFileSeek(fd, -2, 2), 8);
  EXPECT_EQ(platFileRead(fd, got, 8), 2); // short only at the end
  EXPECT_EQ(platFileSeek(fd, 0, 7), -1);
  platFileClose(fd);
  // No create flag is given, so this open succeeds only by finding f.bin under its other case. The
  // two bytes go behind the existing ten.
  fd = platFileOpen("F.BIN", PLAT_O_WRITE | PLAT_O_APPEND);
  platFileWrite(fd, "ab", 2);
  platFileClose(fd);
  EXPECT_EQ(qzt::readText(dir_ / "f.bin"), "0123456789ab");
  EXPECT_EQ(platFileRead(-1, got, 1), -1);
}

TEST_F(PlatFile, RenameOverAndRemove) {
  qzt::writeText(dir_ / "Old.tmp", "new copy");
  qzt::writeText(dir_ / "Target.INF", "old copy");
  // Both names are matched without case, so the rename replaces Target.INF instead of leaving a
  // second file beside it. Rename and remove return 1 for success and 0 when the source is absent.
  EXPECT_EQ(platFileRename("old.TMP", "target.inf"), 1);
  EXPECT_EQ(qzt::readText(dir_ / "Target.INF"), "new copy");
  EXPECT_FALSE(qzt::fs::exists(dir_ / "Old.tmp"));
  EXPECT_EQ(platFileRename("absent", "x"), 0);
  EXPECT_EQ(platFileRemove("TARGET.inf"), 1);
  EXPECT_FALSE(qzt::fs::exists(dir_ / "Target.INF"));
  EXPECT_EQ(platFileRemove("TARGET.inf"), 0);
}

TEST_F(PlatFile, ChdirAndGetcwd) {
  qzt::fs::create_directories(dir_ / "Maps" / "Deep");
  EXPECT_EQ(platChdir("maps\\deep"), 1);
  EXPECT_EQ(platCwdText(), (dir_ / "Maps" / "Deep").string());
  EXPECT_EQ(platChdir(".."), 1);
  EXPECT_EQ(platCwdText(), (dir_ / "Maps").string());
  EXPECT_EQ(platChdir("nothing"), 0);
  EXPECT_EQ(platChdir(""), 0);
  EXPECT_EQ(platCwdText(), (dir_ / "Maps").string()); // a failed change keeps the folder
  // The buffer starts filled with x, so an empty string proves that platGetcwd wrote a terminator
  // itself and did not just leave the buffer alone.
  char tiny[4] = {'x', 'x', 'x', 0};
  platGetcwd(tiny, sizeof tiny);
  EXPECT_STREQ(tiny, ""); // never a cut path
}

TEST_F(PlatFile, DriveRootsMapToHostFolders) {
  qzt::ScratchDir cd("qz-cd");
  qzt::fs::create_directories(cd / "Wavs");
  qzt::writeText(cd / "Wavs" / "Drum.wav", "drum");
  // Without a mapping the drive does not exist.
  EXPECT_EQ(platChdir("D:\\"), 0);
  EXPECT_EQ(readVia("D:\\wavs\\drum.wav"), "<missing>");

  // The letter is given in lower case here and in upper case when it is cleared below; both mean
  // the same drive.
  platSetDriveRoot('d', cd.str().c_str());
  EXPECT_EQ(readVia("D:\\wavs\\drum.wav"), "drum");
  EXPECT_EQ(readVia("d:/WAVS/DRUM.WAV"), "drum");
  EXPECT_EQ(platChdir("D:\\"), 1);
  EXPECT_EQ(platCwdText(), "D:\\");
  EXPECT_EQ(readVia("wavs\\drum.wav"), "drum");
  EXPECT_EQ(platChdir("wavs"), 1);
  EXPECT_EQ(platCwdText(), "D:\\Wavs");
  // From D:\Wavs the first step up reaches the root and the other two stay there. The call still
  // counts as a success.
  EXPECT_EQ(platChdir("..\\..\\.."), 1); // never above the drive root
  EXPECT_EQ(platCwdText(), "D:\\");
  EXPECT_EQ(platChdir("E:\\"), 0);

  // QZ_CD_ROOT stands for every drive not mapped otherwise.
  qzt::ScratchDir other("qz-cd2");
  // The second folder is empty. That is why the drum file turns up missing on D: once its own
  // mapping is gone and the lookup falls back to this variable.
  setenv("QZ_CD_ROOT", other.str().c_str(), 1);
  EXPECT_EQ(platChdir("E:\\"), 1);
  EXPECT_EQ(platCwdText(), "E:\\");
  EXPECT_EQ(readVia("D:\\wavs\\drum.wav"), "drum"); // the explicit mapping still wins
  platSetDriveRoot('D', nullptr);
  EXPECT_EQ(readVia("D:\\wavs\\drum.wav"), "<missing>");
  unsetenv("QZ_CD_ROOT");
  // The variable takes effect at each call: after the unset, E: is gone even though it is still
  // the thread's working drive.
  EXPECT_EQ(platChdir("E:\\"), 0);
}

TEST_F(PlatFile, WorkingDirectoryIsPerThread) {
  qzt::fs::create_directories(dir_ / "Inner");
  ASSERT_EQ(platChdir("inner"), 1);
  std::string seen_by_thread, after_thread_change;
  std::thread other([&] {
    seen_by_thread = platCwdText();
    platChdir("/");
    after_thread_change = platCwdText();
  });
  // The join must come before the checks, because the other thread writes both strings.
  other.join();
  // A new thread starts in the process's start directory and changes only its own folder.
  EXPECT_EQ(seen_by_thread, qzt::fs::current_path().string());
  EXPECT_EQ(after_thread_change, "/");
  EXPECT_EQ(platCwdText(), (dir_ / "Inner").string());
}

// push_back makes its own string from the name, so the collected list does not depend on how long
// the caller keeps the pointer valid.
void platCollect(const char* name, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(name); }

TEST_F(PlatFile, ListDirectoryPatternsAndOrder) {
  for (const char* name : {"b.sav", "A.SAV", "c.map", "a2.sav", "noext", "Zed.Sav"})
    qzt::writeText(dir_ / name, "x");
  qzt::fs::create_directories(dir_ / "folder.sav");
  // Order ignores case: by bytes, Zed.Sav would come before a2.sav. The pattern *.* also takes
  // noext, which has no dot, ? stands for one character and so leaves out a2.sav, and folder.sav
  // is never listed because it is a folder.
  struct Case {
    const char* pattern;
    std::vector<std::string> expect;
  } cases[] = {
      {"*.sav", {"A.SAV", "a2.sav", "b.sav", "Zed.Sav"}},
      {"?.SAV", {"A.SAV", "b.sav"}},
      {"*", {"A.SAV", "a2.sav", "b.sav", "c.map", "noext", "Zed.Sav"}},
      {"*.*", {"A.SAV", "a2.sav", "b.sav", "c.map", "noext", "Zed.Sav"}},
      {"z*", {"Zed.Sav"}},
      {"*.xyz", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    EXPECT_EQ(platListDirectory("", c.pattern, platCollect, &names), static_cast<int>(c.expect.size())) << c.pattern;
    EXPECT_EQ(names, c.expect) << c.pattern;
  }
  // The null user pointer would crash platCollect, so this relies on no callback being made for an
  // absent folder. The result -1 also differs from the 0 of a pattern without matches.
  EXPECT_EQ(platListDirectory("absent", "*", platCollect, nullptr), -1);
}

} // namespace
