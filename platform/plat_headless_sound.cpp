// plat_headless_sound.cpp: the headless backend's sound: a device without output whose buffers
// play as the virtual clock advances (mixed on demand by plat_sound.cpp), whether the machine
// has one, the delay of each lock, and the environment that sets them.
#include "plat_backend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static std::atomic<int> plat_hl_sound_present{1};
static std::atomic<uint32_t> plat_hl_sound_lock_delay{0};

static int platHlSoundOpen(const plat_wave_format*) { return plat_hl_sound_present.load(); }
static void platHlSoundClose() {}

const plat_sound_driver plat_sound_headless = {
    .open = platHlSoundOpen,
    .close = platHlSoundClose,
    .virtual_clock = 1,
};

int platHeadlessSoundPresent() { return plat_hl_sound_present.load(); }
uint32_t platHeadlessSoundLockDelay() { return plat_hl_sound_lock_delay.load(); }

void platHeadlessSetSoundDevice(int present) { plat_hl_sound_present = present ? 1 : 0; }
void platHeadlessSetSoundLockDelay(uint32_t ms) { plat_hl_sound_lock_delay = ms; }

int platHeadlessSoundStart() {
  plat_hl_sound_present = 1;
  plat_hl_sound_lock_delay = 0;
  platHeadlessSetSoundCapture(0, nullptr);
  const char* v = std::getenv("QZ_SOUND");
  if (v && *v) {
    if (std::strcmp(v, "none") == 0) {
      plat_hl_sound_present = 0;
    } else if (std::strcmp(v, "on") != 0) {
      std::fprintf(stderr, "platform: QZ_SOUND=\"%s\": want on or none\n", v);
      return 0;
    }
  }
  v = std::getenv("QZ_SOUND_CAPTURE");
  if (v && *v)
    platHeadlessSetSoundCapture(1, v);
  return 1;
}
