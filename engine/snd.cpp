// snd.cpp: the sound device and the effects: start and release, the effect slots loaded from
// the name tables, playing them, the volumes, and the error numbers of the log lines.
#include "engine/snd_local.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/util.h"

// Owns the sound device and a table of effect buffers indexed by sound id. sndInit opens the
// device and sets ds_object, the flag that the loading, playing and volume calls test first, so
// they do nothing without sound. sndLoadEffects then fills the slots from a name table and applies
// the saved volumes, and the play calls work on whatever slots are filled. sndShutdown undoes it
// all, including the stream buffers it shares with the streaming code, and also serves as the
// cleanup path when sndInit fails halfway.
int32_t ds_object;
plat_sound_buffer* ds_primary;
const plat_wave_format primary_format = {
    .format_tag = PLAT_WAVE_FORMAT_PCM,
    .channels = 2,
    .samples_per_sec = 22050,
    .avg_bytes_per_sec = 44100,
    .block_align = 2,
    .bits_per_sample = 8,
    .extra_size = 0,
};
// One entry more than the slots, so an id from 1 to SOUND_EFFECT_SLOTS indexes it directly.
plat_sound_buffer* sound_effects[SOUND_EFFECT_SLOTS + 1];

// The device results of the failure lines, by their number 1..14.
static const plat_result sound_error_results[] = {
    PLAT_DSERR_ALLOCATED,          // 1
    PLAT_DSERR_CONTROLUNAVAIL,     // 2
    PLAT_E_INVALIDARG,             // 3
    PLAT_DSERR_INVALIDCALL,        // 4
    PLAT_E_FAIL,                   // 5
    PLAT_DSERR_PRIOLEVELNEEDED,    // 6
    PLAT_E_OUTOFMEMORY,            // 7
    PLAT_DSERR_BADFORMAT,          // 8
    PLAT_E_NOTIMPL,                // 9
    PLAT_DSERR_NODRIVER,           // 10
    PLAT_DSERR_ALREADYINITIALIZED, // 11
    PLAT_CLASS_E_NOAGGREGATION,    // 12
    PLAT_DSERR_BUFFERLOST,         // 13
    PLAT_DSERR_OTHERAPPHASPRIO,    // 14
};
// Guards the numbering: a result's number is its position plus one, so inserting or reordering
// rows changes what the log lines mean.
static_assert(std::size(sound_error_results) == 14);

int32_t sndErrorNumber(plat_result result) {
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(sound_error_results)); i++)
    if (sound_error_results[i] == result)
      return i + 1;
  return 0;
}

// A device failure line shows the result's number (the log prints number - 1).
static void sndLogError(const char* message, plat_result result) { logWrite(message, nullptr, sndErrorNumber(result) + 1); }

// ============================================================================
// Start and release
// ============================================================================

int sndDeviceReady() { return ds_object ? 1 : 0; }

int sndInit() {
  if (ds_object)
    return 1;
  plat_result r = platSoundCreate();
  if (r != PLAT_OK) {
    sndLogError("ERR:DS failed open ", r);
    return 0;
  }
  // Set before the remaining steps because sndShutdown returns at once while it is 0, and the
  // failure paths below rely on it to release the device.
  ds_object = 1;
  for (plat_sound_buffer*& slot : sound_effects)
    slot = nullptr;
  sndStreamReset();
  r = platSoundSetCooperative(main_window, PLAT_SOUND_PRIORITY);
  if (r != PLAT_OK) {
    sndLogError("ERR:DS failed set co-op ", r);
    sndShutdown();
    return 0;
  }
  plat_sound_buffer_desc desc = {.flags = PLAT_SOUND_BUF_PRIMARY, .bytes = 0, .format = nullptr};
  r = platSoundBufferCreate(&desc, &ds_primary);
  if (r != PLAT_OK) {
    sndLogError("ERR:DS failed setup primary buffer ", r);
    sndShutdown();
    return 0;
  }
  r = platSoundBufferSetFormat(ds_primary, &primary_format);
  if (r != PLAT_OK) {
    sndLogError("ERR:DS failed to change primary buffer format ", r);
    sndShutdown();
    return 0;
  }
  logWrite("OK :DS Installed.");
  return 1;
}

int sndShutdown() {
  if (!ds_object)
    return 1;
  // The streams stop first: sndStreamStop waits for the timer callback to leave the channel, so no
  // callback is still using a buffer when it is released below.
  sndStreamStop(STREAM_MUSIC);
  sndStreamStop(STREAM_SPEECH);
  for (int32_t id = 1; id <= SOUND_EFFECT_SLOTS; id++)
    sndFreeEffect(id);
  for (plat_sound_buffer*& b : stream_buffers) {
    if (b)
      platSoundBufferRelease(b);
    b = nullptr;
  }
  // The channels keep their own pointer to a stream buffer, which would dangle after the release
  // above.
  for (stream_channel& c : stream_channels)
    c.buffer = nullptr;
  platSoundRelease();
  // The primary buffer gets no release call of its own here; only the pointer is dropped once the
  // device is gone.
  ds_primary = nullptr;
  ds_object = 0;
  // logWrite prints number - 1, so adding 1 shows the true counter, even when it is 0.
  logWrite("OK :DS was_in_interupt", nullptr, was_in_interupt + 1);
  logWrite("OK :DS was_in_setup", nullptr, was_in_setup.load() + 1);
  logWrite("OK :DS Released.");
  return 1;
}

// ============================================================================
// Effects
// ============================================================================

static int sndValidId(int32_t id) { return id >= 1 && id <= SOUND_EFFECT_SLOTS; }

int sndEffectLoaded(int32_t id) { return sndValidId(id) && sound_effects[id] != nullptr; }

void sndFreeEffect(int32_t id) {
  if (!sndValidId(id) || !sound_effects[id])
    return;
  platSoundBufferRelease(sound_effects[id]);
  sound_effects[id] = nullptr;
}

// Copies the sound into a new static buffer of its size and format; 0 when that fails.
static int sndMakeEffect(int32_t id, const plat_wave_format* format, const uint8_t* data, uint32_t size) {
  // The control flags are requested at creation so that the pan and volume calls can later act on
  // this buffer.
  plat_sound_buffer_desc desc = {
      .flags = PLAT_SOUND_BUF_STATIC | PLAT_SOUND_BUF_CTRL_FREQUENCY | PLAT_SOUND_BUF_CTRL_PAN | PLAT_SOUND_BUF_CTRL_VOLUME,
      .bytes = size,
      .format = format,
  };
  plat_sound_buffer* b = nullptr;
  if (platSoundBufferCreate(&desc, &b) != PLAT_OK)
    return 0;
  void *p1, *p2;
  uint32_t n1, n2;
  // A lock can return the range in two parts when it wraps round the buffer's end; the second
  // pointer is null when there is one part.
  if (platSoundBufferLock(b, 0, size, &p1, &n1, &p2, &n2, 0) != PLAT_OK) {
    platSoundBufferRelease(b);
    return 0;
  }
  std::memcpy(p1, data, n1);
  if (p2)
    std::memcpy(p2, data + n1, n2);
  if (platSoundBufferUnlock(b, p1, n1, p2, n2) != PLAT_OK) {
    platSoundBufferRelease(b);
    return 0;
  }
  // Stored only once the buffer is filled and unlocked, so a slot never holds a half-made sound.
  // From here sndFreeEffect releases it.
  sound_effects[id] = b;
  return 1;
}

int sndLoadEffects(const char (*names)[SOUND_EFFECT_NAME_SIZE], int32_t count) {
  if (!ds_object)
    return 1;
  // The old set goes first, so a null table simply leaves every slot empty.
  for (int32_t id = 1; id <= SOUND_EFFECT_SLOTS; id++)
    sndFreeEffect(id);
  if (count > SOUND_EFFECT_SLOTS)
    count = SOUND_EFFECT_SLOTS;
  for (int32_t row = 0; names && row < count; row++) {
    char name[SOUND_EFFECT_NAME_SIZE + 1];
    // A name may fill all 32 bytes without a terminator, so it is copied and terminated before
    // being used as a string.
    std::memcpy(name, names[row], SOUND_EFFECT_NAME_SIZE);
    name[SOUND_EFFECT_NAME_SIZE] = 0;
    if (std::strcmp(name, SOUND_NULL_NAME) == 0)
      continue;
    uint32_t size;
    plat_wave_format* format;
    uint8_t* data;
    int failed = sndWavLoad(name, &size, &format, &data);
    if (failed) {
      // The second try reads from the CD directory. The directory is restored whether or not the
      // change or the load worked, so the next row starts from the usual place.
      if (fileChdirCd(name))
        failed = sndWavLoad(name, &size, &format, &data);
      fileRestoreDir();
    }
    if (failed) {
      logWrite("ERR:Not found file :", name);
      continue;
    }
    // Row 0 goes to slot 1, and a skipped or missing row leaves its slot empty without shifting
    // later ones. The effect has its own copy of the samples, so data and format are freed
    // whatever the outcome.
    int made = sndMakeEffect(row + 1, format, data, size);
    std::free(data);
    std::free(format);
    if (!made) {
      logWrite("ERR:Loading WAV file :", name);
      return 0;
    }
  }
  // Has to follow the loading, because sndSetEffectsVolume only reaches slots that already hold a
  // buffer.
  sndSetEffectsVolume(settings.effects_volume, 1, 30);
  sndSetEffectsVolume(settings.city_sounds_volume, 31, 150);
  return 1;
}

// Plays a loaded effect once unless it is playing now; the panned form sets its pan first.
static int sndPlay(int32_t id, int panned, int32_t pan) {
  // The id is not checked here; both callers test sndEffectLoaded first.
  plat_sound_buffer* b = sound_effects[id];
  uint32_t status = 0;
  if (platSoundBufferGetStatus(b, &status) != PLAT_OK) {
    // The log shows the effect id itself, since logWrite takes 1 off.
    logWrite(panned ? "OK :DS BAD STATUS2 -" : "OK :DS BAD STATUS -", nullptr, id + 1);
    return 0;
  }
  // A sound still playing is left to finish, and the caller gets 0, the same answer as for a
  // failure.
  if (status == PLAT_SOUND_STATUS_PLAYING)
    return 0;
  if (panned)
    platSoundBufferSetPan(b, pan == SOUND_PAN_LEFT ? PLAT_SOUND_PAN_LEFT : pan == SOUND_PAN_RIGHT ? PLAT_SOUND_PAN_RIGHT : 0);
  return platSoundBufferPlay(b, 0) == PLAT_OK ? 1 : 0;
}

int sndPlayEffect(int32_t id) {
  if (!ds_object || !sndEffectLoaded(id) || !settings.effects_on)
    return 0;
  return sndPlay(id, 0, 0);
}

int sndPlayEffectPanned(int32_t id, int32_t pan) {
  if (!ds_object || !sndEffectLoaded(id) || !settings.city_sounds_on)
    return 0;
  return sndPlay(id, 1, pan);
}

// From its start: a stopped buffer keeps its position, so it goes back to 0 first.
int sndRestartEffect(int32_t id) {
  if (!ds_object || !sndEffectLoaded(id) || !settings.effects_on)
    return 0;
  plat_sound_buffer* b = sound_effects[id];
  // Stopped first because an effect that is already playing should start over, where sndPlay would
  // leave it alone.
  platSoundBufferStop(b);
  platSoundBufferSetPosition(b, 0);
  return platSoundBufferPlay(b, 0) == PLAT_OK ? 1 : 0;
}

// ============================================================================
// Volumes
// ============================================================================

int32_t sndVolumeCentibels(int32_t percent) {
  if (percent < 0)
    percent = 0;
  if (percent > 100)
    percent = 100;
  // Any nonzero percentage starts from 70, so low settings stay audible: 50 gives 70 + 15 = 85 and
  // a result of -1500, while 0 gives -10000 and 100 gives 0.
  int32_t v = percent == 0 ? 0 : 70 + utilPercentOf(30, percent);
  return 10000 * v / 100 - 10000;
}

void sndSetStreamVolume(int32_t percent, int32_t channel) {
  // The range test comes before the array access, and a channel whose buffer does not exist is
  // skipped.
  if (!ds_object || channel < 0 || channel >= STREAM_CHANNEL_COUNT || !stream_buffers[channel])
    return;
  platSoundBufferSetVolume(stream_buffers[channel], sndVolumeCentibels(percent));
}

void sndSetEffectsVolume(int32_t percent, int32_t first, int32_t last) {
  if (!ds_object)
    return;
  int32_t volume = sndVolumeCentibels(percent);
  // The range is cut to the real slots at both ends, so first may be below 1 and last above
  // SOUND_EFFECT_SLOTS.
  for (int32_t id = first < 1 ? 1 : first; id <= last && id <= SOUND_EFFECT_SLOTS; id++)
    if (sound_effects[id])
      platSoundBufferSetVolume(sound_effects[id], volume);
}
