// plat_sdl_sound.cpp: the SDL2 backend's sound output: the machine's default audio device
// opened in the primary buffer's format, whose callback pulls the mixed output.
#include "plat_backend.h"
#include "plat_sound.h"

#include <cstdio>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

static SDL_AudioDeviceID plat_sdl_audio_device;
static int plat_sdl_audio_started; // the audio subsystem was started for the device

static void platSdlAudioCallback(void*, Uint8* stream, int len) {
  if (len > 0)
    platSoundMixOutput(stream, (uint32_t)len);
}

static void platSdlSoundClose() {
  if (plat_sdl_audio_device)
    SDL_CloseAudioDevice(plat_sdl_audio_device);
  plat_sdl_audio_device = 0;
  if (plat_sdl_audio_started)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  plat_sdl_audio_started = 0;
}

// The sound libraries below SDL (ALSA above all) write pages of complaints to the standard
// error while they look for a device on a machine that has none; the game's log says it in
// one line. The standard error goes to nowhere while SDL looks; returns the saved one.
static int platSdlQuietBegin() {
  std::fflush(stderr);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0)
    return -1;
  int saved = fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (saved >= 0)
    dup2(null, 2);
  close(null);
  return saved;
}

static void platSdlQuietEnd(int saved) {
  if (saved < 0)
    return;
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
}

// SDL converts the output to whatever the device takes.
static int platSdlSoundOpen(const plat_wave_format* format) {
  platSdlSoundClose();
  int saved = platSdlQuietBegin();
  int started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  platSdlQuietEnd(saved);
  if (!started)
    return 0;
  plat_sdl_audio_started = 1;
  SDL_AudioSpec want, have;
  SDL_zero(want);
  want.freq = (int)format->samples_per_sec;
  want.format = format->bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  want.channels = (Uint8)format->channels;
  want.samples = 1024;
  want.callback = platSdlAudioCallback;
  saved = platSdlQuietBegin();
  plat_sdl_audio_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  platSdlQuietEnd(saved);
  if (!plat_sdl_audio_device) {
    platSdlSoundClose();
    return 0;
  }
  SDL_PauseAudioDevice(plat_sdl_audio_device, 0);
  return 1;
}

void platSdlSoundDeviceRemoved(uint32_t device) {
  if (plat_sdl_audio_device && device == plat_sdl_audio_device)
    platSoundDeviceLost();
}

const plat_sound_driver plat_sound_sdl = {
    .open = platSdlSoundOpen,
    .close = platSdlSoundClose,
    .virtual_clock = 0,
};
