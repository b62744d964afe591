// test_snd_stream.cpp: the streamed channels under the headless virtual clock: the prefill and
// the refill of one chunk every 480 ms with the output sample for sample, looping, a file that
// ends and plays out, stops while the timer callback is inside the channel, the counters, the
// reuse of the ring buffer, the switches and volumes, and every way a stream fails.
#include "snd_fixture.h"

#include <chrono>
#include <thread>

namespace {

using namespace sndt;

constexpr uint32_t CHUNK = 10584;      // 480 ms of 22,050 Hz 8-bit mono
constexpr uint32_t RING = 8 * CHUNK;

class SndStream : public SndTest {
protected:
  void SetUp() override {
    SndTest::SetUp();
    settings.music_volume = 100; // full volume: what sounds is the file byte for byte
    ASSERT_EQ(sndInit(), 1);
  }
  // A file of 22,050 Hz 8-bit mono sound of n bytes, easy to recognise.
  std::vector<uint8_t> music(const std::string& name, size_t n, uint32_t seed = 0) {
    std::vector<uint8_t> data = pattern(n, seed);
    put(name, wav(pcm(22050, 8, 1), data));
    return data;
  }
  stream_channel& music_channel() { return stream_channels[STREAM_MUSIC]; }
  uint32_t status() {
    uint32_t s = 99;
    EXPECT_EQ(platSoundBufferGetStatus(stream_buffers[STREAM_MUSIC], &s), PLAT_OK);
    return s;
  }
  // The output since the capture began, one byte a frame (the two sides must agree).
  std::vector<uint8_t> heard() {
    size_t n = 0;
    const uint8_t* p = platHeadlessSoundCaptured(&n, nullptr);
    std::vector<uint8_t> out(n / 2);
    for (size_t i = 0; i < n / 2; i++) {
      EXPECT_EQ(p[2 * i], p[2 * i + 1]) << i;
      out[i] = p[2 * i];
      if (p[2 * i] != p[2 * i + 1])
        break;
    }
    return out;
  }
};

// Eight chunks are filled at the start; every 480 ms the chunk the play position left is filled
// again from the file, so what sounds is the file from its first byte to its last; after the
// end the queued chunks play out and the buffer stops, its timer idling until the stop.
TEST_F(SndStream, RefillsOneChunkEachPeriodAndPlaysTheFileInOrder) {
  std::vector<uint8_t> data = music("wavs/long.wav", 132300); // 6 s: 12.5 chunks
  platHeadlessSetSoundCapture(1, nullptr);
  ASSERT_EQ(sndStreamStart("wavs\\long.wav", STREAM_MUSIC, 0), 0);
  stream_channel& c = music_channel();
  EXPECT_EQ(c.chunk_size, CHUNK);
  EXPECT_EQ(c.buffer_size, RING);
  EXPECT_EQ(c.write_offset, 0u);
  EXPECT_EQ(c.file_ended, 0);
  EXPECT_NE(stream_timer_ids[STREAM_MUSIC].load(), 0u);
  for (uint32_t k = 1; k <= 4; k++) {
    platHeadlessAdvanceMs(480);
    EXPECT_EQ(c.write_offset, k * CHUNK) << k;
    EXPECT_EQ(c.file_ended, 0) << k;
  }
  platHeadlessAdvanceMs(480); // the fifth refill meets the end of the file half way
  EXPECT_EQ(c.file_ended, 1);
  EXPECT_EQ(c.chunks_left, 7);
  EXPECT_EQ(c.write_offset, 5 * CHUNK);
  platHeadlessAdvanceMs(480 * 7); // 5,760 ms: the last queued chunk plays
  EXPECT_EQ(c.stopped.load(), 0);
  EXPECT_EQ(c.chunks_left, 0);
  EXPECT_EQ(status(), PLAT_SOUND_STATUS_PLAYING | PLAT_SOUND_STATUS_LOOPING);
  platHeadlessAdvanceMs(480);
  EXPECT_EQ(c.stopped.load(), 1);
  EXPECT_EQ(status(), 0u);
  EXPECT_NE(stream_timer_ids[STREAM_MUSIC].load(), 0u); // idle until stopped
  platHeadlessAdvanceMs(1000);
  std::vector<uint8_t> out = heard();
  ASSERT_EQ(out.size(), (size_t)(7240 * 22050 / 1000));
  for (size_t i = 0; i < data.size(); i++)
    ASSERT_EQ(out[i], data[i]) << "frame " << i;
  for (size_t i = data.size(); i < out.size(); i++)
    ASSERT_EQ(out[i], 128) << "frame " << i;
  sndStreamStop(STREAM_MUSIC);
  EXPECT_EQ(stream_timer_ids[STREAM_MUSIC].load(), 0u);
  EXPECT_EQ(c.file, nullptr);
  EXPECT_EQ(c.format, nullptr);
}

TEST_F(SndStream, LoopingStartsTheDataAgain) {
  std::vector<uint8_t> data = music("wavs/loop.wav", 22050); // 1 s, shorter than the ring
  platHeadlessSetSoundCapture(1, nullptr);
  ASSERT_EQ(sndStreamStart("wavs\\loop.wav", STREAM_MUSIC, 1), 0);
  platHeadlessAdvanceMs(9000);
  EXPECT_EQ(music_channel().file_ended, 0);
  EXPECT_EQ(status(), PLAT_SOUND_STATUS_PLAYING | PLAT_SOUND_STATUS_LOOPING);
  std::vector<uint8_t> out = heard();
  ASSERT_EQ(out.size(), 9u * 22050);
  for (size_t i = 0; i < out.size(); i++)
    ASSERT_EQ(out[i], data[i % data.size()]) << "frame " << i;
}

// A file shorter than the ring without loop: the prefill already meets its end, counts the
// whole chunks it read, and the channel falls silent and stops after them.
TEST_F(SndStream, ShortFileEndsInThePrefill) {
  std::vector<uint8_t> data = music("wavs/short.wav", CHUNK + CHUNK / 2);
  platHeadlessSetSoundCapture(1, nullptr);
  ASSERT_EQ(sndStreamStart("wavs\\short.wav", STREAM_MUSIC, 0), 0);
  stream_channel& c = music_channel();
  EXPECT_EQ(c.file_ended, 1);
  EXPECT_EQ(c.chunks_left, 1);
  platHeadlessAdvanceMs(480);
  EXPECT_EQ(c.chunks_left, 0);
  EXPECT_EQ(c.stopped.load(), 0);
  platHeadlessAdvanceMs(480);
  EXPECT_EQ(c.stopped.load(), 1);
  EXPECT_EQ(status(), 0u);
  std::vector<uint8_t> out = heard();
  ASSERT_EQ(out.size(), (size_t)(960 * 22050 / 1000));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  for (size_t i = data.size(); i < out.size(); i++)
    ASSERT_EQ(out[i], 128) << i;
}

// An empty data chunk that loops counts as ended instead of being read forever.
TEST_F(SndStream, EmptyLoopingDataEnds) {
  put("wavs/empty.wav", wav(pcm(22050, 8, 1), {}));
  ASSERT_EQ(sndStreamStart("wavs\\empty.wav", STREAM_MUSIC, 1), 0);
  EXPECT_EQ(music_channel().file_ended, 1);
  EXPECT_EQ(music_channel().chunks_left, 0);
  platHeadlessAdvanceMs(480);
  EXPECT_EQ(music_channel().stopped.load(), 1);
}

// The main thread stops the channel while the callback works inside it (each lock takes 100 ms
// of real time): it waits, counting its polls, and closes the file only after the callback left.
TEST_F(SndStream, StopWaitsForTheCallbackInsideTheChannel) {
  music("wavs/long.wav", 132300);
  ASSERT_EQ(sndStreamStart("wavs\\long.wav", STREAM_MUSIC, 0), 0);
  platHeadlessSetSoundLockDelay(100);
  std::thread clock([] { platHeadlessAdvanceMs(480); });
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!stream_in_callback[STREAM_MUSIC].load() && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  ASSERT_EQ(stream_in_callback[STREAM_MUSIC].load(), 1);
  sndStreamStop(STREAM_MUSIC);
  EXPECT_EQ(stream_in_callback[STREAM_MUSIC].load(), 0);
  clock.join();
  platHeadlessSetSoundLockDelay(0);
  EXPECT_GT(was_in_interupt, 0);
  EXPECT_EQ(stream_timer_ids[STREAM_MUSIC].load(), 0u);
  EXPECT_EQ(stream_stop_request[STREAM_MUSIC].load(), 0);
  EXPECT_EQ(music_channel().file, nullptr);
  EXPECT_EQ(status(), 0u);
  int32_t polls = was_in_interupt;
  markLog();
  sndShutdown();
  EXPECT_EQ(newLines(), (std::vector<std::string>{"OK :DS was_in_interupt" + std::to_string(polls) + "  ",
                                                  "OK :DS was_in_setup0  ", "OK :DS Released."}));
}

// A callback that meets a stop request keeps away from the channel and counts it.
TEST_F(SndStream, CallbackCountsTheStopRequestsItMeets) {
  music("wavs/long.wav", 132300);
  ASSERT_EQ(sndStreamStart("wavs\\long.wav", STREAM_MUSIC, 0), 0);
  stream_stop_request[STREAM_MUSIC] = 1;
  platHeadlessAdvanceMs(480 * 2);
  EXPECT_EQ(was_in_setup.load(), 2);
  EXPECT_EQ(music_channel().write_offset, 0u);
  stream_stop_request[STREAM_MUSIC] = 0;
  platHeadlessAdvanceMs(480);
  EXPECT_EQ(music_channel().write_offset, CHUNK);
  EXPECT_EQ(was_in_setup.load(), 2);
}

// Starting a channel that plays stops it first and reuses its ring; a file of another format
// gets a ring of its own.
TEST_F(SndStream, RestartReusesTheRingOfTheSameFormat) {
  music("wavs/a.wav", 50000, 1);
  std::vector<uint8_t> b = music("wavs/b.wav", 50000, 2);
  put("wavs/slow.wav", wav(pcm(11025, 8, 1), pattern(30000)));
  ASSERT_EQ(sndStreamStart("wavs\\a.wav", STREAM_MUSIC, 1), 0);
  plat_sound_buffer* ring = stream_buffers[STREAM_MUSIC];
  platHeadlessAdvanceMs(1000);
  platHeadlessSetSoundCapture(1, nullptr);
  ASSERT_EQ(sndStreamStart("wavs\\b.wav", STREAM_MUSIC, 1), 0);
  EXPECT_EQ(stream_buffers[STREAM_MUSIC], ring);
  EXPECT_EQ(music_channel().write_offset, 0u);
  platHeadlessAdvanceMs(1000);
  std::vector<uint8_t> out = heard();
  ASSERT_EQ(out.size(), 22050u);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), b.begin())); // the new file from its start

  ASSERT_EQ(sndStreamStart("wavs\\slow.wav", STREAM_MUSIC, 1), 0);
  EXPECT_NE(stream_buffers[STREAM_MUSIC], ring);
  EXPECT_EQ(music_channel().chunk_size, CHUNK / 2);
  plat_wave_format f{};
  platSoundBufferGetFormat(stream_buffers[STREAM_MUSIC], &f);
  EXPECT_EQ(f.samples_per_sec, 11025u);
}

TEST_F(SndStream, SwitchesAndVolumes) {
  music("wavs/a.wav", 50000);
  settings.speech_on = 0;
  markLog();
  EXPECT_EQ(sndStreamStart("wavs\\a.wav", STREAM_SPEECH, 0), 0);
  EXPECT_EQ(stream_timer_ids[STREAM_SPEECH].load(), 0u);
  EXPECT_EQ(stream_buffers[STREAM_SPEECH], nullptr);
  settings.music_on = 0;
  EXPECT_EQ(sndStreamStart("wavs\\a.wav", STREAM_MUSIC, 0), 0);
  EXPECT_EQ(stream_timer_ids[STREAM_MUSIC].load(), 0u);
  EXPECT_EQ(newLines(), std::vector<std::string>{});

  settings.music_on = settings.speech_on = 1;
  settings.music_volume = 50;
  settings.speech_volume = 0;
  ASSERT_EQ(sndStreamStart("wavs\\a.wav", STREAM_MUSIC, 1), 0);
  ASSERT_EQ(sndStreamStart("wavs\\a.wav", STREAM_SPEECH, 0), 0);
  int32_t v = 1;
  platSoundBufferGetVolume(stream_buffers[STREAM_MUSIC], &v);
  EXPECT_EQ(v, -1500);
  platSoundBufferGetVolume(stream_buffers[STREAM_SPEECH], &v);
  EXPECT_EQ(v, -10000);
  uint32_t s = 0;
  platSoundBufferGetStatus(stream_buffers[STREAM_SPEECH], &s);
  EXPECT_EQ(s & PLAT_SOUND_STATUS_PLAYING, PLAT_SOUND_STATUS_PLAYING); // silent, not stopped
  sndSetStreamVolume(100, STREAM_SPEECH);
  platSoundBufferGetVolume(stream_buffers[STREAM_SPEECH], &v);
  EXPECT_EQ(v, 0);
}

// Each failure has its result and its line, and leaves the channel closed.
TEST_F(SndStream, StreamsThatCannotStart) {
  std::vector<uint8_t> no_data;
  chunk(&no_data, "fmt ", fmtBytes(pcm(22050, 8, 1)));
  put("wavs/nodata.wav", riff(no_data));
  std::vector<uint8_t> other_chunks, other_fmt = fmtBytes(pcm(22050, 8, 1));
  other_fmt[0] = 2;
  put16(&other_fmt, 0);
  chunk(&other_chunks, "fmt ", other_fmt);
  chunk(&other_chunks, "data", pattern(1000));
  put("wavs/other.wav", riff(other_chunks));
  music("wavs/good.wav", 50000);
  struct Case {
    const char* name;
    const char* file;
    plat_fault fault;
    int result;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"missing", "wavs\\missing.wav", PLAT_FAULT_COUNT, 1, {"ERR:Cannot setup stream wavs\\missing.wav  "}},
      {"no data", "wavs\\nodata.wav", PLAT_FAULT_COUNT, 1,
       {"ERR:WAV start read data.", "ERR:Cannot setup stream wavs\\nodata.wav  "}},
      {"not PCM", "wavs\\other.wav", PLAT_FAULT_COUNT, 1, {"ERR:Cannot setup stream wavs\\other.wav  "}},
      {"no ring buffer", "wavs\\good.wav", PLAT_FAULT_SOUND_BUFFER, 1, {"ERR:Cannot setup stream wavs\\good.wav  "}},
      {"no lock", "wavs\\good.wav", PLAT_FAULT_SOUND_LOCK, 1, {"ERR:Cannot setup stream wavs\\good.wav  "}},
      {"timer period refused", "wavs\\good.wav", PLAT_FAULT_TIMER_PERIOD, 2, {"ERR:Cannot start stream wavs\\good.wav  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fault != PLAT_FAULT_COUNT)
      platHeadlessSetFault(c.fault, 1);
    markLog();
    EXPECT_EQ(sndStreamStart(c.file, STREAM_SPEECH, 0), c.result);
    EXPECT_EQ(newLines(), c.lines);
    EXPECT_EQ(stream_timer_ids[STREAM_SPEECH].load(), 0u);
    EXPECT_EQ(stream_channels[STREAM_SPEECH].file, nullptr);
    EXPECT_EQ(stream_channels[STREAM_SPEECH].format, nullptr);
  }
  markLog();
  EXPECT_EQ(sndStreamStart("wavs\\good.wav", STREAM_SPEECH, 0), 0);
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

// A refill whose read fails stops the channel with its two lines, from the timer thread.
TEST_F(SndStream, ReadFailureOnTheTimerThreadStopsTheChannel) {
  music("wavs/long.wav", 132300);
  ASSERT_EQ(sndStreamStart("wavs\\long.wav", STREAM_MUSIC, 0), 0);
  qzt::fs::resize_file(game_ / "wavs" / "long.wav", 50000); // the file shrinks under the stream
  markLog();
  platHeadlessAdvanceMs(480);
  EXPECT_EQ(music_channel().stopped.load(), 1);
  EXPECT_EQ(status(), 0u);
  EXPECT_EQ(newLines(), (std::vector<std::string>{"ERR:DS-str ts stopped - pre stop wavs\\long.wav  ",
                                                  "ERR:DS-str ts stopped -          wavs\\long.wav  "}));
  platHeadlessAdvanceMs(480 * 3);
  EXPECT_EQ(newLines().size(), 2u); // nothing more
}

// A lost ring is skipped by the callback; starting the channel again restores it.
TEST_F(SndStream, LostRingIsSkippedUntilTheChannelStartsAgain) {
  music("wavs/long.wav", 132300);
  ASSERT_EQ(sndStreamStart("wavs\\long.wav", STREAM_MUSIC, 0), 0);
  platHeadlessLoseSoundBuffers();
  platHeadlessAdvanceMs(480 * 3);
  EXPECT_EQ(music_channel().write_offset, 0u);
  EXPECT_EQ(status(), PLAT_SOUND_STATUS_BUFFERLOST);
  ASSERT_EQ(sndStreamStart("wavs\\long.wav", STREAM_MUSIC, 0), 0);
  EXPECT_EQ(status(), PLAT_SOUND_STATUS_PLAYING | PLAT_SOUND_STATUS_LOOPING);
  platHeadlessAdvanceMs(480);
  EXPECT_EQ(music_channel().write_offset, CHUNK);
}

} // namespace
