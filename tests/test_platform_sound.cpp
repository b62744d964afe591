// test_platform_sound.cpp: the platform's sound device under the headless backend (the
// cooperative level and the primary format, buffers with their positions, locks, volume, pan
// and losses, and the mixed output that follows the virtual clock exactly), and the SDL2
// backend's output through SDL's disk audio driver.
#include "plat_fixture.h"

#include <chrono>
#include <cstring>
#include <cmath>
#include <thread>

#include "platform/plat_sound.h"
#include "qz_test.h"

namespace {

plat_wave_format pcm(uint32_t rate, uint16_t bits, uint16_t channels) {
  plat_wave_format f{};
  f.format_tag = PLAT_WAVE_FORMAT_PCM;
  f.channels = channels;
  f.samples_per_sec = rate;
  f.bits_per_sample = bits;
  f.block_align = (uint16_t)(channels * bits / 8);
  f.avg_bytes_per_sec = rate * f.block_align;
  return f;
}

constexpr uint32_t ALL_CONTROLS = PLAT_SOUND_BUF_CTRL_FREQUENCY | PLAT_SOUND_BUF_CTRL_PAN | PLAT_SOUND_BUF_CTRL_VOLUME;

class PlatSound : public PlatTest {
protected:
  void SetUp() override {
    PlatTest::SetUp();
    ASSERT_NE(open(), 0u);
  }
  void TearDown() override {
    platSoundRelease();
    PlatTest::TearDown();
  }
  // The device at the priority level with its output in the format.
  void device(const plat_wave_format& out = pcm(22050, 8, 2)) {
    ASSERT_EQ(platSoundCreate(), PLAT_OK);
    ASSERT_EQ(platSoundSetCooperative(win, PLAT_SOUND_PRIORITY), PLAT_OK);
    plat_sound_buffer_desc d = {PLAT_SOUND_BUF_PRIMARY, 0, nullptr};
    ASSERT_EQ(platSoundBufferCreate(&d, &primary), PLAT_OK);
    ASSERT_EQ(platSoundBufferSetFormat(primary, &out), PLAT_OK);
  }
  // A buffer holding the bytes.
  plat_sound_buffer* buffer(const plat_wave_format& f, const std::vector<uint8_t>& bytes, uint32_t flags = ALL_CONTROLS) {
    plat_sound_buffer_desc d = {flags, (uint32_t)bytes.size(), &f};
    plat_sound_buffer* b = nullptr;
    EXPECT_EQ(platSoundBufferCreate(&d, &b), PLAT_OK);
    if (!b)
      return nullptr;
    void *p1, *p2;
    uint32_t n1, n2;
    EXPECT_EQ(platSoundBufferLock(b, 0, 0, &p1, &n1, &p2, &n2, PLAT_SOUND_LOCK_ENTIRE), PLAT_OK);
    std::memcpy(p1, bytes.data(), n1);
    EXPECT_EQ(platSoundBufferUnlock(b, p1, n1, p2, n2), PLAT_OK);
    return b;
  }
  // The output kept since the capture started.
  std::vector<uint8_t> captured() {
    size_t n = 0;
    const uint8_t* p = platHeadlessSoundCaptured(&n, nullptr);
    return std::vector<uint8_t>(p, p + n);
  }
  uint32_t position(plat_sound_buffer* b) {
    uint32_t play = 99999;
    EXPECT_EQ(platSoundBufferGetPosition(b, &play, nullptr), PLAT_OK);
    return play;
  }
  uint32_t status(plat_sound_buffer* b) {
    uint32_t s = 99;
    EXPECT_EQ(platSoundBufferGetStatus(b, &s), PLAT_OK);
    return s;
  }
  plat_sound_buffer* primary = nullptr;
};

TEST_F(PlatSound, FormatsThatBuffersTake) {
  struct Case {
    const char* name;
    plat_wave_format f;
    int valid;
  };
  plat_wave_format odd_align = pcm(22050, 16, 2), odd_rate = pcm(22050, 8, 1), adpcm = pcm(22050, 8, 1);
  odd_align.block_align = 2;
  odd_rate.avg_bytes_per_sec = 11025;
  adpcm.format_tag = 2;
  const Case cases[] = {
      {"22 kHz 8-bit stereo", pcm(22050, 8, 2), 1}, {"44 kHz 16-bit mono", pcm(44100, 16, 1), 1},
      {"8 kHz", pcm(8000, 8, 1), 1},                {"three channels", pcm(22050, 8, 3), 0},
      {"24 bits", pcm(22050, 24, 1), 0},            {"999 Hz", pcm(999, 8, 1), 0},
      {"block align off", odd_align, 0},            {"bytes a second off", odd_rate, 0},
      {"not PCM", adpcm, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platWaveFormatValid(&c.f), c.valid) << c.name;
  EXPECT_EQ(platWaveFormatValid(nullptr), 0);
}

// The device's order of set-up, and what each step refuses.
TEST_F(PlatSound, DeviceLevelAndPrimaryFormat) {
  plat_sound_buffer_desc prim = {PLAT_SOUND_BUF_PRIMARY, 0, nullptr};
  plat_sound_buffer* b = nullptr;
  plat_wave_format out = pcm(22050, 8, 2);
  EXPECT_EQ(platSoundSetCooperative(win, PLAT_SOUND_PRIORITY), PLAT_DSERR_UNINITIALIZED);
  EXPECT_EQ(platSoundBufferCreate(&prim, &b), PLAT_DSERR_UNINITIALIZED);
  ASSERT_EQ(platSoundCreate(), PLAT_OK);
  EXPECT_EQ(platSoundCreate(), PLAT_DSERR_ALREADYINITIALIZED);
  EXPECT_EQ(platSoundBufferCreate(&prim, &b), PLAT_DSERR_PRIOLEVELNEEDED); // no level yet
  EXPECT_EQ(platSoundSetCooperative(0, PLAT_SOUND_PRIORITY), PLAT_E_INVALIDARG);
  EXPECT_EQ(platSoundSetCooperative(win + 1, PLAT_SOUND_PRIORITY), PLAT_E_INVALIDARG);
  EXPECT_EQ(platSoundSetCooperative(win, 9), PLAT_E_INVALIDARG);
  ASSERT_EQ(platSoundSetCooperative(win, PLAT_SOUND_NORMAL), PLAT_OK);
  ASSERT_EQ(platSoundBufferCreate(&prim, &b), PLAT_OK);
  plat_sound_buffer* second = nullptr;
  EXPECT_EQ(platSoundBufferCreate(&prim, &second), PLAT_DSERR_ALLOCATED);
  EXPECT_EQ(platSoundBufferSetFormat(b, &out), PLAT_DSERR_PRIOLEVELNEEDED);
  ASSERT_EQ(platSoundSetCooperative(win, PLAT_SOUND_PRIORITY), PLAT_OK);
  plat_wave_format bad = pcm(22050, 8, 3);
  EXPECT_EQ(platSoundBufferSetFormat(b, &bad), PLAT_DSERR_BADFORMAT);
  plat_wave_format want = pcm(44100, 16, 1), got{};
  ASSERT_EQ(platSoundBufferSetFormat(b, &want), PLAT_OK);
  ASSERT_EQ(platSoundBufferGetFormat(b, &got), PLAT_OK);
  EXPECT_EQ(got.samples_per_sec, 44100u);
  EXPECT_EQ(got.bits_per_sample, 16);
  // A secondary takes no primary format, the primary no lock.
  plat_sound_buffer* s = buffer(pcm(22050, 8, 1), std::vector<uint8_t>(100, 128));
  EXPECT_EQ(platSoundBufferSetFormat(s, &out), PLAT_DSERR_INVALIDCALL);
  void *p1, *p2;
  uint32_t n1, n2;
  EXPECT_EQ(platSoundBufferLock(b, 0, 4, &p1, &n1, &p2, &n2, 0), PLAT_DSERR_PRIOLEVELNEEDED);
  // After the release every handle is refused and the device can open again.
  platSoundRelease();
  uint32_t st;
  EXPECT_EQ(platSoundBufferGetStatus(s, &st), PLAT_DSERR_UNINITIALIZED);
  ASSERT_EQ(platSoundCreate(), PLAT_OK);
  ASSERT_EQ(platSoundSetCooperative(win, PLAT_SOUND_PRIORITY), PLAT_OK);
  EXPECT_EQ(platSoundBufferGetStatus(s, &st), PLAT_E_INVALIDARG);
}

TEST_F(PlatSound, AMachineWithoutADeviceAndInjectedFaults) {
  platHeadlessSetSoundDevice(0);
  EXPECT_EQ(platSoundCreate(), PLAT_DSERR_NODRIVER);
  platHeadlessSetSoundDevice(1);
  platHeadlessSetFault(PLAT_FAULT_SOUND_CREATE, 1);
  EXPECT_EQ(platSoundCreate(), PLAT_DSERR_NODRIVER);
  ASSERT_EQ(platSoundCreate(), PLAT_OK);
  platHeadlessSetFault(PLAT_FAULT_SOUND_COOPERATIVE, 1);
  EXPECT_EQ(platSoundSetCooperative(win, PLAT_SOUND_PRIORITY), PLAT_E_FAIL);
  ASSERT_EQ(platSoundSetCooperative(win, PLAT_SOUND_PRIORITY), PLAT_OK);
  plat_wave_format f = pcm(22050, 8, 1);
  plat_sound_buffer_desc d = {ALL_CONTROLS, 100, &f};
  plat_sound_buffer* b = nullptr;
  platHeadlessSetFault(PLAT_FAULT_SOUND_BUFFER, 1);
  EXPECT_EQ(platSoundBufferCreate(&d, &b), PLAT_E_OUTOFMEMORY);
  EXPECT_EQ(b, nullptr);
  ASSERT_EQ(platSoundBufferCreate(&d, &b), PLAT_OK);
  platHeadlessSetFault(PLAT_FAULT_SOUND_LOCK, 1);
  void *p1, *p2;
  uint32_t n1, n2;
  EXPECT_EQ(platSoundBufferLock(b, 0, 10, &p1, &n1, &p2, &n2, 0), PLAT_DSERR_INVALIDCALL);
  EXPECT_EQ(platSoundBufferLock(b, 0, 10, &p1, &n1, &p2, &n2, 0), PLAT_OK);
}

// Locks: a region that wraps comes in two parts; one lock at a time; an unlock must name the
// lock's parts; new buffers hold silence.
TEST_F(PlatSound, LocksAndTheirRegions) {
  device();
  plat_wave_format f8 = pcm(22050, 8, 1), f16 = pcm(22050, 16, 1);
  plat_sound_buffer_desc d = {ALL_CONTROLS, 100, &f8};
  plat_sound_buffer* b = nullptr;
  ASSERT_EQ(platSoundBufferCreate(&d, &b), PLAT_OK);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(platSoundBufferLock(b, 90, 30, &p1, &n1, &p2, &n2, 0), PLAT_OK);
  EXPECT_EQ(n1, 10u);
  EXPECT_EQ(n2, 20u);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(p2) + 90, p1);
  EXPECT_EQ(static_cast<uint8_t*>(p1)[0], 128); // 8-bit silence
  void *q1, *q2;
  uint32_t m1, m2;
  EXPECT_EQ(platSoundBufferLock(b, 0, 10, &q1, &m1, &q2, &m2, 0), PLAT_DSERR_INVALIDCALL);
  EXPECT_EQ(platSoundBufferUnlock(b, p1, n1, nullptr, 0), PLAT_DSERR_INVALIDCALL);
  EXPECT_EQ(platSoundBufferUnlock(b, p1, n1, p2, n2), PLAT_OK);
  EXPECT_EQ(platSoundBufferUnlock(b, p1, n1, p2, n2), PLAT_DSERR_INVALIDCALL);
  EXPECT_EQ(platSoundBufferLock(b, 100, 1, &p1, &n1, &p2, &n2, 0), PLAT_E_INVALIDARG);
  EXPECT_EQ(platSoundBufferLock(b, 0, 101, &p1, &n1, &p2, &n2, 0), PLAT_E_INVALIDARG);
  ASSERT_EQ(platSoundBufferLock(b, 50, 10, &p1, &n1, &p2, &n2, PLAT_SOUND_LOCK_ENTIRE), PLAT_OK);
  EXPECT_EQ(n1, 100u);
  EXPECT_EQ(p2, nullptr);
  EXPECT_EQ(platSoundBufferUnlock(b, p1, n1, p2, n2), PLAT_OK);
  plat_sound_buffer_desc d16 = {ALL_CONTROLS, 64, &f16};
  ASSERT_EQ(platSoundBufferCreate(&d16, &b), PLAT_OK);
  ASSERT_EQ(platSoundBufferLock(b, 0, 64, &p1, &n1, &p2, &n2, 0), PLAT_OK);
  EXPECT_EQ(static_cast<uint8_t*>(p1)[0], 0); // 16-bit silence
  // Sizes: at least 4 bytes and one block, and a format buffers take.
  plat_wave_format stereo16 = pcm(22050, 16, 2), bad = pcm(22050, 8, 3);
  plat_sound_buffer_desc small = {ALL_CONTROLS, 3, &f8}, under_block = {ALL_CONTROLS, 2, &stereo16},
                         bad_format = {ALL_CONTROLS, 100, &bad};
  plat_sound_buffer* x = nullptr;
  EXPECT_EQ(platSoundBufferCreate(&small, &x), PLAT_E_INVALIDARG);
  EXPECT_EQ(platSoundBufferCreate(&under_block, &x), PLAT_E_INVALIDARG);
  EXPECT_EQ(platSoundBufferCreate(&bad_format, &x), PLAT_DSERR_BADFORMAT);
}

// A buffer in the output's own format comes out sample for sample, on both sides, from the
// first frame after its start; at its end it stops with its position back at 0.
TEST_F(PlatSound, OutputFollowsTheClockExactly) {
  device();
  std::vector<uint8_t> sound(441); // 20 ms
  for (size_t i = 0; i < sound.size(); i++)
    sound[i] = (uint8_t)(i % 200 + 20);
  plat_sound_buffer* b = buffer(pcm(22050, 8, 1), sound);
  platHeadlessAdvanceMs(7);
  platHeadlessSetSoundCapture(1, nullptr);
  ASSERT_EQ(platSoundBufferPlay(b, 0), PLAT_OK);
  EXPECT_EQ(status(b), PLAT_SOUND_STATUS_PLAYING);
  platHeadlessAdvanceMs(10); // output frames 154 to 374 since the device opened: 220 frames
  EXPECT_EQ(position(b), 220u);
  platHeadlessAdvanceMs(30);
  EXPECT_EQ(status(b), 0u);
  EXPECT_EQ(position(b), 0u);
  std::vector<uint8_t> out = captured();
  ASSERT_EQ(out.size(), 2u * (1036 - 154)); // 47 ms after the set-up: frame 1036
  for (size_t i = 0; i < sound.size(); i++) {
    ASSERT_EQ(out[2 * i], sound[i]) << i;
    ASSERT_EQ(out[2 * i + 1], sound[i]) << i;
  }
  for (size_t i = 2 * sound.size(); i < out.size(); i++)
    ASSERT_EQ(out[i], 128) << i;
  // Played again from where it stopped: from the start.
  ASSERT_EQ(platSoundBufferPlay(b, 0), PLAT_OK);
  platHeadlessAdvanceMs(5);
  EXPECT_GT(position(b), 0u);
  EXPECT_EQ(platSoundBufferStop(b), PLAT_OK);
  uint32_t kept = position(b);
  platHeadlessAdvanceMs(5);
  EXPECT_EQ(position(b), kept); // a stop keeps the position
}

// Looping wraps to the start; positions are whole blocks; other rates and depths are
// converted to the output's.
TEST_F(PlatSound, LoopingPositionsAndConversion) {
  device();
  std::vector<uint8_t> mono(1000);
  for (size_t i = 0; i < mono.size(); i++)
    mono[i] = (uint8_t)(i & 0xFF ? i & 0xFF : 1);
  plat_sound_buffer* loop = buffer(pcm(11025, 8, 1), mono);
  platHeadlessSetSoundCapture(1, nullptr);
  ASSERT_EQ(platSoundBufferPlay(loop, PLAT_SOUND_PLAY_LOOPING), PLAT_OK);
  EXPECT_EQ(status(loop), PLAT_SOUND_STATUS_PLAYING | PLAT_SOUND_STATUS_LOOPING);
  platHeadlessAdvanceMs(200); // 4410 output frames: 2205 frames of the buffer
  EXPECT_EQ(position(loop), 205u);
  std::vector<uint8_t> out = captured();
  ASSERT_EQ(out.size(), 2u * 4410);
  for (size_t i = 0; i < 4410; i++)
    ASSERT_EQ(out[2 * i], mono[(i / 2) % 1000]) << i; // each sample twice at half the rate
  platSoundBufferStop(loop);
  EXPECT_EQ(platSoundBufferSetPosition(loop, 999), PLAT_OK);
  EXPECT_EQ(position(loop), 999u);
  EXPECT_EQ(platSoundBufferSetPosition(loop, 1000), PLAT_E_INVALIDARG);

  // 16-bit stereo at 44.1 kHz: every other frame, each side its own, the top byte kept.
  std::vector<uint8_t> wide;
  for (int i = 0; i < 400; i++) {
    int16_t left = (int16_t)(i * 64), right = (int16_t)(-i * 64);
    wide.insert(wide.end(), {(uint8_t)left, (uint8_t)(left >> 8), (uint8_t)right, (uint8_t)(right >> 8)});
  }
  plat_sound_buffer* w = buffer(pcm(44100, 16, 2), wide);
  EXPECT_EQ(platSoundBufferSetPosition(w, 7), PLAT_OK);
  EXPECT_EQ(position(w), 4u); // rounded down to its block
  platSoundBufferSetPosition(w, 0);
  platHeadlessSetSoundCapture(1, nullptr);
  platSoundBufferPlay(w, 0);
  platHeadlessAdvanceMs(10);
  out = captured();
  ASSERT_GE(out.size(), 2u * 200);
  for (int i = 0; i < 200; i++) {
    ASSERT_EQ(out[2 * i], (uint8_t)(((2 * i * 64) >> 8) + 128)) << i;
    ASSERT_EQ(out[2 * i + 1], (uint8_t)(((-2 * i * 64) >> 8) + 128)) << i;
  }
}

// Volume in hundredths of a decibel and pan as the far side's attenuation, mixed exactly;
// two buffers add up.
TEST_F(PlatSound, VolumePanAndMixing) {
  device();
  std::vector<uint8_t> loud(2205, 228); // +100 of 127
  plat_sound_buffer* a = buffer(pcm(22050, 8, 1), loud);
  plat_sound_buffer* c = buffer(pcm(22050, 8, 1), std::vector<uint8_t>(2205, 148), 0); // +20, no controls
  EXPECT_EQ(platSoundBufferSetVolume(c, -100), PLAT_DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(platSoundBufferSetPan(c, 0), PLAT_DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(platSoundBufferSetVolume(a, 1), PLAT_E_INVALIDARG);
  EXPECT_EQ(platSoundBufferSetVolume(a, -10001), PLAT_E_INVALIDARG);
  EXPECT_EQ(platSoundBufferSetPan(a, 10001), PLAT_E_INVALIDARG);
  struct Case {
    int32_t volume, pan;
    uint8_t left, right; // output bytes with a alone
  };
  // +100 x 256 = 25600 scaled by 10^(cB / 2000): -1500 gives 0.1778 (4552, byte 17 above 128).
  const Case cases[] = {
      {0, 0, 228, 228},           {-1500, 0, 145, 145},   {0, -10000, 228, 128},
      {0, 10000, 128, 228},       {-10000, 0, 128, 128},  {0, -2000, 228, 138},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.volume << " " << k.pan);
    ASSERT_EQ(platSoundBufferSetVolume(a, k.volume), PLAT_OK);
    ASSERT_EQ(platSoundBufferSetPan(a, k.pan), PLAT_OK);
    int32_t v = 1, p = 1;
    platSoundBufferGetVolume(a, &v);
    platSoundBufferGetPan(a, &p);
    EXPECT_EQ(v, k.volume);
    EXPECT_EQ(p, k.pan);
    platSoundBufferSetPosition(a, 0);
    platHeadlessSetSoundCapture(1, nullptr);
    platSoundBufferPlay(a, 0);
    platHeadlessAdvanceMs(20);
    platSoundBufferStop(a);
    std::vector<uint8_t> out = captured();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], k.left);
    EXPECT_EQ(out[1], k.right);
  }
  // Together: 100 + 20 above the middle, and past the top the sum is clipped.
  platSoundBufferSetVolume(a, 0);
  platSoundBufferSetPan(a, 0);
  plat_sound_buffer* b = buffer(pcm(22050, 8, 1), loud);
  for (plat_sound_buffer* x : {a, b, c})
    platSoundBufferSetPosition(x, 0);
  platHeadlessSetSoundCapture(1, nullptr);
  platSoundBufferPlay(a, 0);
  platSoundBufferPlay(c, 0);
  platHeadlessAdvanceMs(10);
  platSoundBufferPlay(b, 0);
  platHeadlessAdvanceMs(10);
  std::vector<uint8_t> out = captured();
  ASSERT_GE(out.size(), 2u * 400);
  EXPECT_EQ(out[0], 248);
  EXPECT_EQ(out[2 * 300], 255);
}

// A lost buffer stops and refuses play and lock until restored, with its contents kept; a
// device that went away keeps every buffer lost.
TEST_F(PlatSound, LostBuffers) {
  device();
  plat_sound_buffer* b = buffer(pcm(22050, 8, 1), std::vector<uint8_t>(500, 200));
  platSoundBufferPlay(b, PLAT_SOUND_PLAY_LOOPING);
  platHeadlessLoseSoundBuffers();
  EXPECT_EQ(status(b), PLAT_SOUND_STATUS_BUFFERLOST);
  EXPECT_EQ(platSoundBufferPlay(b, 0), PLAT_DSERR_BUFFERLOST);
  void *p1, *p2;
  uint32_t n1, n2;
  EXPECT_EQ(platSoundBufferLock(b, 0, 10, &p1, &n1, &p2, &n2, 0), PLAT_DSERR_BUFFERLOST);
  EXPECT_EQ(platSoundBufferRestore(b), PLAT_OK);
  EXPECT_EQ(status(b), 0u);
  ASSERT_EQ(platSoundBufferLock(b, 0, 10, &p1, &n1, &p2, &n2, 0), PLAT_OK);
  EXPECT_EQ(static_cast<uint8_t*>(p1)[3], 200);
  platSoundBufferUnlock(b, p1, n1, p2, n2);
  EXPECT_EQ(platSoundBufferPlay(b, 0), PLAT_OK);
  EXPECT_EQ(platSoundBufferRestore(b), PLAT_OK); // not lost: nothing to do
}

#if defined(QZ_HAVE_SDL_TESTS)
// The SDL2 backend in-process with SDL's dummy video and disk audio drivers: the mixed output
// reaches the device, which writes it to a file.
TEST(PlatSoundSdl, OutputReachesTheDevice) {
  qzt::ScratchDir dir("qz-sdl-sound");
  std::string out = (dir / "sdlaudio.raw").string();
  ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", out.c_str()),
      delay("SDL_DISKAUDIODELAY", "5");
  if (!platInit("sdl"))
    GTEST_SKIP() << "SDL cannot start with its dummy video driver";
  ASSERT_EQ(platRegisterClass("SdlSound", [](plat_window w, uint32_t m, uintptr_t wp, intptr_t lp) {
              return platDefWindowProc(w, m, wp, lp);
            }, 0), 1);
  plat_window win = platCreateWindow("SdlSound", "", PLAT_WS_POPUP, 0, 0, 64, 64);
  ASSERT_NE(win, 0u);
  ASSERT_EQ(platSoundCreate(), PLAT_OK);
  ASSERT_EQ(platSoundSetCooperative(win, PLAT_SOUND_PRIORITY), PLAT_OK);
  plat_sound_buffer_desc prim = {PLAT_SOUND_BUF_PRIMARY, 0, nullptr};
  plat_sound_buffer* p = nullptr;
  ASSERT_EQ(platSoundBufferCreate(&prim, &p), PLAT_OK);
  plat_wave_format f = pcm(22050, 8, 2);
  ASSERT_EQ(platSoundBufferSetFormat(p, &f), PLAT_OK);
  // A tune of distinct bytes, longer than the device's pulls.
  plat_wave_format mono = pcm(22050, 8, 1);
  std::vector<uint8_t> sound(22050);
  for (size_t i = 0; i < sound.size(); i++)
    sound[i] = (uint8_t)(1 + (i * 7) % 250);
  plat_sound_buffer_desc d = {ALL_CONTROLS, (uint32_t)sound.size(), &mono};
  plat_sound_buffer* b = nullptr;
  ASSERT_EQ(platSoundBufferCreate(&d, &b), PLAT_OK);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(platSoundBufferLock(b, 0, 0, &p1, &n1, &p2, &n2, PLAT_SOUND_LOCK_ENTIRE), PLAT_OK);
  std::memcpy(p1, sound.data(), n1);
  platSoundBufferUnlock(b, p1, n1, p2, n2);
  ASSERT_EQ(platSoundBufferPlay(b, 0), PLAT_OK);
  uint32_t play = 0;
  for (int i = 0; i < 400 && play < 8000; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    platSoundBufferGetPosition(b, &play, nullptr);
  }
  EXPECT_GE(play, 8000u);
  platSoundRelease();
  platShutdown();
  std::vector<uint8_t> raw = qzt::readFile(out);
  // The file holds the sound's first frames, both sides alike, after a stretch of silence.
  auto start = std::find_if(raw.begin(), raw.end(), [](uint8_t v) { return v != 128; });
  ASSERT_GE(raw.end() - start, 2 * 4000);
  size_t at = (size_t)(start - raw.begin());
  ASSERT_EQ(at % 2, 0u);
  for (size_t i = 0; i < 4000; i++) {
    ASSERT_EQ(raw[at + 2 * i], sound[i]) << i;
    ASSERT_EQ(raw[at + 2 * i + 1], sound[i]) << i;
  }
}

TEST(PlatSoundSdl, NoAudioDriverMeansNoDevice) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "no-such-driver");
  if (!platInit("sdl"))
    GTEST_SKIP() << "SDL cannot start with its dummy video driver";
  EXPECT_EQ(platSoundCreate(), PLAT_DSERR_NODRIVER);
  platShutdown();
}
#endif

} // namespace
