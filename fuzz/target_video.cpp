// target_video.cpp: fuzz target of the videos: the input is "fuzz.smk", opened with its sound
// track and every frame decoded into the screen, whole and cut by the screen's edges.
#include "fuzz/fuzz.h"

#include "platform/plat_video.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("video", false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  fuzzWriteFile("fuzz.smk", data, size);
  plat_video* video = platVideoOpen("fuzz.smk", PLAT_VIDEO_TRACK_AUDIO, nullptr);
  if (!video)
    return 0;
  const int32_t w = (int32_t)platVideoWidth(video), h = (int32_t)platVideoHeight(video);
  const int32_t spots[][2] = {{0, 0}, {-w / 2, -h / 2}, {FUZZ_SCREEN_W - w / 2, FUZZ_SCREEN_H - h / 2}};
  for (uint32_t f = 0; f < platVideoFrameCount(video) && f < 2000; f++) {
    const auto& s = spots[f % 3];
    platVideoToBuffer(video, s[0], s[1], 2 * FUZZ_SCREEN_W, FUZZ_SCREEN_H, fuzz_screen.data(),
                      f % 2 ? PLAT_VIDEO_BUFFER_565 : PLAT_VIDEO_BUFFER_555);
    platVideoDoFrame(video);
    platVideoNextFrame(video);
  }
  platVideoClose(video);
  return 0;
}
