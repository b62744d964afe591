// test_plat_video.cpp: the video player of the platform layer: pictures decoded and clipped
// into a buffer in both layouts, frames paced by the virtual clock, the sound track on the
// headless sound device, every kind of broken file refused with its reason, and the kit's videos.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "platform/plat_sound.h"
#include "platform/plat_video.h"
#include "qz_test.h"
#include "vid_fixture.h"

namespace {

namespace fs = std::filesystem;

// Bit 15 is set in this value, while the 16-bit picture pixels are masked with 0x7FFF for the 555
// layout, so an untouched cell cannot pass for one of those.
constexpr uint16_t SENTINEL = 0xABCD;

class PlatVideo : public ::testing::Test {
protected:
  // The sound device setting is switched off on both sides of a test, because it belongs to the
  // platform layer and not to the fixture. Tests that want sound must hand the device over
  // themselves.
  void SetUp() override {
    ASSERT_EQ(platInit("headless"), 1);
    platVideoUseSoundDevice(0);
  }
  // The video is closed while the platform is still up. video_ may be null here, so the fixture
  // relies on platVideoClose accepting null.
  void TearDown() override {
    platVideoClose(video_);
    platVideoUseSoundDevice(0);
    platShutdown();
  }
  // Calls without a name overwrite the same v.smk, so only the newest file exists at a time.
  std::string write(const std::vector<uint8_t>& bytes, const char* name = "v.smk") {
    fs::path p = dir_ / name;
    qzt::writeFile(p, bytes.data(), bytes.size());
    return p.string();
  }
  // The error starts as a failure, so seeing PLAT_VIDEO_OK proves that platVideoOpen set it. The
  // previous video is closed before write replaces the file it came from, and pointers returned by
  // earlier calls are dead from then on.
  plat_video* open(const vidt::File& f, uint32_t flags = 0) {
    plat_video_error e = PLAT_VIDEO_BAD_MAGIC;
    platVideoClose(video_);
    video_ = platVideoOpen(write(f.bytes()).c_str(), flags, &e);
    EXPECT_EQ(e, PLAT_VIDEO_OK) << platVideoErrorText(e);
    return video_;
  }
  // This is the mirror of open: the error starts as PLAT_VIDEO_OK, so a refusal that reports no
  // reason is caught by the caller's comparison. The close matters only if a broken file was
  // opened after all.
  plat_video_error refusal(const std::vector<uint8_t>& bytes) {
    plat_video_error e = PLAT_VIDEO_OK;
    plat_video* v = platVideoOpen(write(bytes).c_str(), 0, &e);
    EXPECT_EQ(v, nullptr);
    platVideoClose(v);
    return e;
  }
  qzt::ScratchDir dir_{"qz-video"};
  plat_video* video_ = nullptr;
};

// A 40 x 4 picture whose runs cross rows: a literal run, a fill run with a 16-bit count, a
// literal run with a 16-bit count.
vidt::Picture crossingRuns(int pixel_bytes) {
  vidt::Picture p;
  p.pixel_bytes = pixel_bytes;
  // One-byte pixels are palette indexes and must stay below 256, so their base is 0. With the
  // two-byte base the largest possible value is 0x1333, which uses both bytes and leaves bit 15
  // clear.
  const uint16_t base = pixel_bytes == 1 ? 0 : 0x1234;
  p.literal({(uint16_t)(base + 3), (uint16_t)(base + 9), (uint16_t)(base + 200)});
  // The fill covers pixels 3 to 132 and so crosses the row starts at 40, 80 and 120. The 27
  // literals after it begin in column 13 of the last row and bring the total to 3 + 130 + 27 =
  // 160, which is 40 x 4.
  p.fill(130, (uint16_t)(base + 77));
  std::vector<uint16_t> rest;
  for (int i = 0; i < 27; i++)
    rest.push_back((uint16_t)(base + (i * 13) % 256));
  p.literal(rest);
  return p;
}

// The buffer after drawing the picture's pixels (values as the buffer holds them) at x, y.
std::vector<uint16_t> expectedBuffer(const std::vector<uint16_t>& shown, int vw, int vh, int x, int y, int bw, int bh) {
  std::vector<uint16_t> b((size_t)bw * bh, SENTINEL);
  for (int vy = 0; vy < vh; vy++)
    for (int vx = 0; vx < vw; vx++) {
      const int dx = x + vx, dy = y + vy;
      // Each axis is tested by itself. A test of the final index alone would let column 64 of a
      // 64-wide buffer spill into the start of the next row.
      if (dx >= 0 && dx < bw && dy >= 0 && dy < bh)
        b[(size_t)dy * bw + dx] = shown[(size_t)vy * vw + vx];
    }
  return b;
}

TEST_F(PlatVideo, DecodesRunsAtThePositionInBothLayoutsClippedOnEverySide) {
  struct Place {
    int x, y;
  };
  // In a 64 x 16 buffer, {30, 14} loses six columns on the right and two rows at the bottom. {-39,
  // 15} leaves a single pixel, the last of the top row, in the bottom left corner. The last two
  // places miss the buffer altogether and must leave it untouched.
  const Place places[] = {{5, 3}, {0, 0}, {-3, -2}, {30, 14}, {-39, 15}, {-100, 0}, {0, 40}};
  for (int pixel_bytes : {1, 2}) {
    vidt::File f;
    f.bits_per_pixel = (uint16_t)(8 * pixel_bytes);
    f.width = 40;
    f.height = 4;
    const vidt::Picture pic = crossingRuns(pixel_bytes);
    ASSERT_EQ(pic.pixels.size(), 160u);
    f.add(pic);
    ASSERT_NE(open(f), nullptr);
    for (uint32_t format : {PLAT_VIDEO_BUFFER_555, PLAT_VIDEO_BUFFER_565}) {
      std::vector<uint16_t> shown;
      for (uint16_t p : pic.pixels) {
        // Eight-bit pixels go through the file's palette, while 16-bit ones are already 555 and
        // lose only their top bit. The 565 values are then made from the 555 ones, so both layouts
        // share one source.
        const uint16_t p555 = pixel_bytes == 1 ? f.entry555(p) : (uint16_t)(p & 0x7FFF);
        shown.push_back(format == PLAT_VIDEO_BUFFER_565 ? vidt::to565(p555) : p555);
      }
      for (const Place& at : places) {
        SCOPED_TRACE(std::to_string(pixel_bytes * 8) + " bits, format " + std::to_string(format >> 30) + ", at " +
                     std::to_string(at.x) + "," + std::to_string(at.y));
        const int bw = 64, bh = 16;
        std::vector<uint16_t> buffer((size_t)bw * bh, SENTINEL); // exactly the buffer: strays show
        // The row pitch is given in bytes, hence twice the width. No call advances the video in
        // these loops, so each place and layout draws frame 0 again, which shows that drawing does
        // not use the frame up.
        platVideoToBuffer(video_, at.x, at.y, bw * 2, bh, buffer.data(), format);
        platVideoDoFrame(video_);
        EXPECT_EQ(buffer, expectedBuffer(shown, 40, 4, at.x, at.y, bw, bh));
      }
    }
  }
}

TEST_F(PlatVideo, FramesAdvanceToTheEndAndDrawNothingPastIt) {
  vidt::File f;
  // Each picture has 8 pixels in one palette colour, enough for the 4 x 2 size checked below.
  // Frame n holds colour n + 1, so the buffer tells which frame was drawn.
  for (uint16_t c : {1, 2, 3})
    f.add(vidt::solid(8, c));
  ASSERT_NE(open(f), nullptr);
  EXPECT_EQ(platVideoWidth(video_), 4u);
  EXPECT_EQ(platVideoHeight(video_), 2u);
  EXPECT_EQ(platVideoFrameCount(video_), 3u);
  EXPECT_EQ(platVideoFrameMs(video_), 100u);
  std::vector<uint16_t> buffer(8, SENTINEL);
  platVideoDoFrame(video_); // no buffer yet: nothing
  EXPECT_EQ(buffer, std::vector<uint16_t>(8, SENTINEL));
  platVideoToBuffer(video_, 0, 0, 8, 2, buffer.data(), PLAT_VIDEO_BUFFER_555);
  // Drawing and advancing are separate steps: platVideoDoFrame draws the current frame and only
  // platVideoNextFrame moves on. The count stops at 3, one past the last index, however often it
  // is advanced.
  for (uint32_t n = 0; n < 3; n++) {
    EXPECT_EQ(platVideoCurrentFrame(video_), n);
    platVideoDoFrame(video_);
    EXPECT_EQ(buffer, std::vector<uint16_t>(8, f.entry555((int)n + 1)));
    platVideoNextFrame(video_);
  }
  EXPECT_EQ(platVideoCurrentFrame(video_), 3u);
  platVideoNextFrame(video_);
  EXPECT_EQ(platVideoCurrentFrame(video_), 3u);
  // The buffer is wiped first, since a repeated drawing of the last frame would otherwise look the
  // same as no drawing.
  buffer.assign(8, SENTINEL);
  platVideoDoFrame(video_);
  EXPECT_EQ(buffer, std::vector<uint16_t>(8, SENTINEL));
}

// Frame n is due n x 100 ms after the open, the end 100 ms after the last frame; frames that
// fell behind are due at once, one after the other.
TEST_F(PlatVideo, FramesArePacedByTheClockFromTheOpen) {
  vidt::File f;
  for (uint16_t c : {1, 2, 3})
    f.add(vidt::solid(8, c));
  platHeadlessAdvanceMs(1234); // the open, not the backend's start, is the origin
  ASSERT_NE(open(f), nullptr);
  // platVideoWait returns 0 when the current frame is due and nonzero while it is still early.
  // Frame 0 is due at the open itself.
  EXPECT_EQ(platVideoWait(video_), 0);
  platVideoNextFrame(video_);
  EXPECT_NE(platVideoWait(video_), 0);
  platHeadlessAdvanceMs(99);
  EXPECT_NE(platVideoWait(video_), 0);
  platHeadlessAdvanceMs(1);
  EXPECT_EQ(platVideoWait(video_), 0);
  // Frame 2 was due at 200 ms and is 50 ms late, yet the end stays at 300 ms and does not move to
  // 350. Each due time is counted from the open, so a late frame does not delay those after it.
  platHeadlessAdvanceMs(150); // 250 ms: frame 2 is late
  platVideoNextFrame(video_);
  EXPECT_EQ(platVideoWait(video_), 0);
  platVideoNextFrame(video_); // past the last frame: its 100 ms run to 300
  EXPECT_NE(platVideoWait(video_), 0);
  platHeadlessAdvanceMs(49);
  EXPECT_NE(platVideoWait(video_), 0);
  platHeadlessAdvanceMs(1);
  EXPECT_EQ(platVideoWait(video_), 0);
}

// The track plays once from the open on the device, at the output's rate sample for sample;
// without the flag or the handover the video is silent; closing stops it.
TEST_F(PlatVideo, SoundTrackPlaysOnceOnTheDeviceUntilClosed) {
  // The window exists only because platSoundSetCooperative needs one; nothing is drawn in it.
  ASSERT_EQ(platRegisterClass("VideoTest", platDefWindowProc, 0), 1);
  plat_window w = platCreateWindow("VideoTest", "", PLAT_WS_POPUP, 0, 0, 64, 64);
  ASSERT_NE(w, 0u);
  ASSERT_EQ(platSoundCreate(), PLAT_OK);
  ASSERT_EQ(platSoundSetCooperative(w, PLAT_SOUND_PRIORITY), PLAT_OK);
  vidt::File f;
  f.sound(22050, 1);
  std::vector<uint8_t> track;
  for (int n = 0; n < 3; n++) {
    // At 22050 mono samples a second, 2205 bytes are the 100 ms of one frame, so the three slices
    // make a track of 6615 samples or 300 ms. Each slice starts at another value, 1, 51 and 101,
    // which would expose slices played in the wrong order.
    std::vector<uint8_t> slice(2205);
    for (size_t i = 0; i < slice.size(); i++)
      slice[i] = (uint8_t)(1 + (i * 7 + (size_t)n * 50) % 250);
    track.insert(track.end(), slice.begin(), slice.end());
    f.add(vidt::solid(8, (uint16_t)n), slice);
  }
  // Sound needs both the flag and the device. This open has only the flag and the next one only
  // the device, so each must stay silent.
  ASSERT_NE(open(f, PLAT_VIDEO_TRACK_AUDIO), nullptr);
  EXPECT_EQ(platVideoHasSound(video_), 0); // not handed over
  platVideoUseSoundDevice(1);
  ASSERT_NE(open(f, 0), nullptr);
  EXPECT_EQ(platVideoHasSound(video_), 0); // no track asked for

  // Capture starts right before the open with no clock step between, so the first captured sample
  // is the first of the track.
  platHeadlessSetSoundCapture(1, nullptr);
  ASSERT_NE(open(f, PLAT_VIDEO_TRACK_AUDIO), nullptr);
  EXPECT_EQ(platVideoHasSound(video_), 1);
  platHeadlessAdvanceMs(500);
  size_t bytes = 0;
  plat_wave_format out{};
  const uint8_t* got = platHeadlessSoundCaptured(&bytes, &out);
  ASSERT_EQ(out.samples_per_sec, 22050u);
  ASSERT_EQ(out.channels, 2);
  // Half a second is 11025 samples of two one-byte channels, 22050 bytes in all. The mono track
  // appears in both channels and fills the first 13230; the rest must be 128, the silence level of
  // unsigned 8-bit sound.
  ASSERT_EQ(bytes, 2u * 22050 / 2);
  for (size_t i = 0; i < track.size(); i++) {
    ASSERT_EQ(got[2 * i], track[i]) << "sample " << i;
    ASSERT_EQ(got[2 * i + 1], track[i]) << "sample " << i;
  }
  for (size_t i = 2 * track.size(); i < bytes; i++)
    ASSERT_EQ(got[i], 128) << "byte " << i << " after the track";

  platHeadlessSetSoundCapture(1, nullptr);
  ASSERT_NE(open(f, PLAT_VIDEO_TRACK_AUDIO), nullptr);
  platHeadlessAdvanceMs(100);
  platVideoClose(video_);
  // The pointer is cleared because TearDown closes video_ again.
  video_ = nullptr;
  platHeadlessAdvanceMs(200);
  got = platHeadlessSoundCaptured(&bytes, &out);
  // The capture spans 300 ms, 100 before the close and 200 after, so 13230 bytes. Only the first
  // 4410 may hold sound; the single sample checked next proves that the track was playing before
  // it was stopped.
  ASSERT_EQ(bytes, 2u * 22050 * 3 / 10);
  EXPECT_EQ(got[2 * 100], track[100]);
  for (size_t i = 2 * 2205; i < bytes; i++)
    ASSERT_EQ(got[i], 128) << "byte " << i << " after the close";
  platSoundRelease();
}

// A good file of two frames with sound; the cases below break one thing each.
vidt::File goodFile() {
  // The file has to be valid in every respect, or a case could be refused for something other than
  // its own change.
  vidt::File f;
  f.sound(8000, 1);
  f.add(vidt::solid(8, 5), {1, 2, 3, 4});
  f.add(vidt::solid(8, 6), {5, 6, 7, 8});
  return f;
}

TEST_F(PlatVideo, BrokenFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    std::function<void(vidt::File*)> change;
    plat_video_error error;
  };
  using F = vidt::File*;
  // The picture has 8 pixels, so runs of 9 and 7 miss it by one each way. In the hand-written runs
  // the top bit marks a fill and the low seven bits hold the count, with 0 meaning that a 16-bit
  // count follows: 0x08 promises eight literals but has three, and 0x88 is a fill of eight without
  // its pixel.
  const std::vector<Case> cases = {
      {"magic", [](F f) { f->magic[3] = 'X'; }, PLAT_VIDEO_BAD_MAGIC},
      {"version", [](F f) { f->version = 2; }, PLAT_VIDEO_BAD_MAGIC},
      {"24 bits", [](F f) { f->bits_per_pixel = 24; }, PLAT_VIDEO_BAD_HEADER},
      {"width 0", [](F f) { f->width = 0; }, PLAT_VIDEO_BAD_HEADER},
      {"width 1025", [](F f) { f->width = 1025; }, PLAT_VIDEO_BAD_HEADER},
      {"height 769", [](F f) { f->height = 769; }, PLAT_VIDEO_BAD_HEADER},
      {"no frames", [](F f) { f->frame_count = 0; f->frames.clear(); }, PLAT_VIDEO_BAD_HEADER},
      {"65536 frames", [](F f) { f->frame_count = 65536; }, PLAT_VIDEO_BAD_HEADER},
      {"0 ms", [](F f) { f->frame_ms = 0; }, PLAT_VIDEO_BAD_HEADER},
      {"1001 ms", [](F f) { f->frame_ms = 1001; }, PLAT_VIDEO_BAD_HEADER},
      {"reserved", [](F f) { f->reserved = 1; }, PLAT_VIDEO_BAD_HEADER},
      {"rate 999", [](F f) { f->audio_rate = 999; }, PLAT_VIDEO_BAD_HEADER},
      {"rate 48001", [](F f) { f->audio_rate = 48001; }, PLAT_VIDEO_BAD_HEADER},
      {"3 channels", [](F f) { f->audio_channels = 3; }, PLAT_VIDEO_BAD_HEADER},
      {"16-bit sound", [](F f) { f->audio_bits = 16; }, PLAT_VIDEO_BAD_HEADER},
      {"rate without channels", [](F f) { f->audio_channels = 0; }, PLAT_VIDEO_BAD_HEADER},
      {"channels without rate", [](F f) { f->audio_rate = 0; }, PLAT_VIDEO_BAD_HEADER},
      {"more frames counted than stored", [](F f) { f->frame_count = 3; }, PLAT_VIDEO_TRUNCATED},
      {"picture past the end", [](F f) { f->frames[1].picture_bytes = 0xFFFFFFFF; }, PLAT_VIDEO_TRUNCATED},
      {"sound past the end", [](F f) { f->frames[1].audio_bytes = 0x7FFFFFFF; }, PLAT_VIDEO_TRUNCATED},
      {"runs overrun the frame", [](F f) { f->frames[0].picture = vidt::solid(9, 5).bytes; }, PLAT_VIDEO_BAD_PICTURE},
      {"runs leave pixels out", [](F f) { f->frames[0].picture = vidt::solid(7, 5).bytes; }, PLAT_VIDEO_BAD_PICTURE},
      {"a byte after the runs", [](F f) { f->frames[0].picture.push_back(0); }, PLAT_VIDEO_BAD_PICTURE},
      {"a 16-bit count of 0", [](F f) { f->frames[0].picture = {0x80, 0, 0, 5}; }, PLAT_VIDEO_BAD_PICTURE},
      {"a literal cut short", [](F f) { f->frames[0].picture = {0x08, 1, 2, 3}; }, PLAT_VIDEO_BAD_PICTURE},
      {"a fill without its pixel", [](F f) { f->frames[0].picture = {0x88}; }, PLAT_VIDEO_BAD_PICTURE},
      {"a count cut short", [](F f) { f->frames[0].picture = {0x00, 8}; }, PLAT_VIDEO_BAD_PICTURE},
      {"part of a stereo sample", [](F f) { f->audio_channels = 2; f->frames[1].audio = {1, 2, 3}; },
       PLAT_VIDEO_BAD_AUDIO},
      {"sound without a track", [](F f) { f->audio_rate = f->audio_channels = f->audio_bits = 0; },
       PLAT_VIDEO_BAD_AUDIO},
  };
  std::set<std::string> reasons;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new good file, so changes do not add up.
    vidt::File f = goodFile();
    c.change(&f);
    EXPECT_EQ(refusal(f.bytes()), c.error);
    reasons.insert(platVideoErrorText(c.error));
  }
  std::vector<uint8_t> bytes = goodFile().bytes();
  bytes.push_back(0);
  EXPECT_EQ(refusal(bytes), PLAT_VIDEO_TRAILING);
  // An empty file has no magic to compare and is refused for that, while six bytes with a good
  // start get past that check and fail on length.
  EXPECT_EQ(refusal({}), PLAT_VIDEO_BAD_MAGIC);
  EXPECT_EQ(refusal({'Q', 'Z', 'V', 'D', 1, 0}), PLAT_VIDEO_TRUNCATED);
  plat_video_error e = PLAT_VIDEO_OK;
  EXPECT_EQ(platVideoOpen((dir_ / "missing.smk").c_str(), 0, &e), nullptr);
  EXPECT_EQ(e, PLAT_VIDEO_NOT_FOUND);
  // A file one byte over the bound (sparse: nothing is written).
  const fs::path big = dir_ / "big.smk";
  qzt::writeFile(big, bytes.data(), 32);
  ASSERT_EQ(truncate(big.c_str(), (off_t)PLAT_VIDEO_MAX_FILE_BYTES + 1), 0);
  EXPECT_EQ(platVideoOpen(big.c_str(), 0, &e), nullptr);
  EXPECT_EQ(e, PLAT_VIDEO_TOO_LARGE);
  // The table expects five different errors, many of them several times. The set keeps one copy of
  // each text, so a smaller size would mean that two errors share a phrase.
  EXPECT_EQ(reasons.size(), 5u); // each error has its own phrase
  EXPECT_STRNE(platVideoErrorText(PLAT_VIDEO_TRUNCATED), platVideoErrorText(PLAT_VIDEO_TRAILING));
}

// Every cut of a good file is refused, and a file with any one byte changed either opens and
// decodes every frame inside the buffer or is refused (the sanitizers watch both).
TEST_F(PlatVideo, EveryTruncationAndAnyChangedByteIsSafe) {
  vidt::File f;
  f.bits_per_pixel = 16;
  f.width = 5;
  f.height = 3;
  f.sound(11025, 2);
  vidt::Picture p;
  p.pixel_bytes = 2;
  // The runs of 3, 9 and 3 pixels fill the 5 x 3 picture exactly. Sound is stereo with one byte
  // per channel, so the two frames carry two samples and one.
  p.literal({0x7FFF, 0x0001, 0x4210}).fill(9, 0x03E0).literal({1, 2, 3});
  f.add(p, {10, 20, 30, 40}).add(vidt::solid(15, 0x7C00, 2), {50, 60});
  const std::vector<uint8_t> good = f.bytes();
  for (size_t n = 0; n < good.size(); n++) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    // Only the refusal is checked and not its reason, which depends on where the cut falls.
    EXPECT_NE(refusal(std::vector<uint8_t>(good.begin(), good.begin() + (long)n)), PLAT_VIDEO_OK);
  }
  int opened = 0;
  for (size_t at = 0; at < good.size(); at++)
    for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
      std::vector<uint8_t> bytes = good;
      // Writing the value already there would give back the good file, which opens, and the final
      // count of opened files would then prove nothing.
      if (bytes[at] == value)
        continue;
      bytes[at] = value;
      plat_video* v = platVideoOpen(write(bytes).c_str(), 0, nullptr);
      if (!v)
        continue;
      opened++;
      // The size is asked from the opened video, because the changed byte may have been part of
      // the header. Two extra columns and rows, with drawing at 1, 1, leave a border one pixel
      // wide; its first and last cells are checked after all frames.
      const int bw = (int)platVideoWidth(v) + 2, bh = (int)platVideoHeight(v) + 2;
      std::vector<uint16_t> buffer((size_t)bw * bh, SENTINEL);
      platVideoToBuffer(v, 1, 1, bw * 2, bh, buffer.data(), PLAT_VIDEO_BUFFER_565);
      for (uint32_t i = 0; i < platVideoFrameCount(v); i++) {
        platVideoDoFrame(v);
        platVideoNextFrame(v);
      }
      EXPECT_EQ(buffer[0], SENTINEL);
      EXPECT_EQ(buffer.back(), SENTINEL);
      platVideoClose(v);
    }
  EXPECT_GT(opened, 0); // pixel values and sound bytes may change freely
}

// The kit's videos open as the program places them: sizes, a few seconds each, with a tune.
TEST(KitVideos, EveryVideoTheProgramNamesOpensWithItsSizeAndSound) {
  const fs::path kit = fs::path(QZ_BIN_DIR) / "kitdata";
  // The skip comes before platInit, so it leaves no platform running.
  if (!fs::exists(kit / "smk"))
    GTEST_SKIP() << "no kit data set";
  ASSERT_EQ(platInit("headless"), 1);
  struct Named {
    const char* name;
    uint32_t w, h;
  };
  const Named named[] = {
      {"smk\\logo.smk", 500, 292},          {"smk\\intro.smk", 500, 292},          {"smk\\credits.smk", 640, 480},
      {"smk\\victory_balcony.smk", 400, 292}, {"smk\\victory_senate.smk", 400, 292}, {"smk\\win_game.smk", 400, 292},
  };
  for (const Named& n : named) {
    SCOPED_TRACE(n.name);
    plat_video_error e = PLAT_VIDEO_BAD_MAGIC;
    // The kit path uses forward slashes and the name a backslash, so platVideoOpen has to take
    // both in one path.
    plat_video* v = platVideoOpen((kit.string() + "/" + n.name).c_str(), 0, &e);
    ASSERT_NE(v, nullptr) << platVideoErrorText(e);
    EXPECT_EQ(platVideoWidth(v), n.w);
    EXPECT_EQ(platVideoHeight(v), n.h);
    const uint32_t ms = platVideoFrameCount(v) * platVideoFrameMs(v);
    EXPECT_GE(ms, 1000u);
    EXPECT_LE(ms, 5000u);
    platVideoClose(v);
    // substr(4) drops the folder and its backslash, turning smk\logo.smk into logo.smk, because
    // std::filesystem does not treat a backslash as a separator on this host. The bound is 409600
    // bytes.
    EXPECT_LT(fs::file_size(kit / "smk" / (std::string(n.name).substr(4))), 400u * 1024);
  }
  // The header names a sound track.
  std::vector<uint8_t> logo = qzt::readFile(kit / "smk" / "logo.smk");
  ASSERT_GE(logo.size(), 32u);
  // The rate is read straight from the file, low byte first: 0x11 and 0x2B give 17 + 43 x 256 =
  // 11025. The videos above were opened without the sound flag, so platVideoHasSound could not
  // show it.
  EXPECT_EQ(logo[0x14] | logo[0x15] << 8, 11025);
  platShutdown();
}

} // namespace
