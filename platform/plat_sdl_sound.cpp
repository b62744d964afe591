// plat_sdl_sound.cpp: the SDL2 backend's sound output: the machine's default audio device
// opened in the primary buffer's format, whose callback pulls the mixed output.
#include "plat_backend.h"
#include "plat_sound.h"

#include <SDL.h>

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

// SDL converts the output to whatever the device takes.
static int platSdlSoundOpen(const plat_wave_format* format) {
  platSdlSoundClose();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return 0;
  plat_sdl_audio_started = 1;
  SDL_AudioSpec want, have;
  SDL_zero(want);
  want.freq = (int)format->samples_per_sec;
  want.format = format->bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  want.channels = (Uint8)format->channels;
  want.samples = 1024;
  want.callback = platSdlAudioCallback;
  plat_sdl_audio_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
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
