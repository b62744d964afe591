// kit_sounds.cpp: the WAV files under "wavs\": every effect of the name tables, the music, the
// calls, narrations and building sounds that are streamed, and the prefect's speech, each a
// short sound synthesized here (clicks, noise bursts, sweeps, hums, voices and melodies) as
// 8-bit mono PCM at 11,025 Hz.
#include "datakit/kit.h"
#include "datakit/kit_bytes.h"
#include "engine/snd.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

constexpr uint32_t KIT_SOUND_RATE = 11025;
constexpr double KIT_PI = 3.14159265358979323846;

enum kit_sound_kind {
  KIT_SOUND_CLICK,   // a tick of noise over a short tone
  KIT_SOUND_FANFARE, // four rising notes
  KIT_SOUND_HIT,     // a noise burst that dies away
  KIT_SOUND_FALL,    // a falling sweep
  KIT_SOUND_CALL,    // an animal's warbling cry
  KIT_SOUND_BLAST,   // a long rumbling burst
  KIT_SOUND_HUM,     // two soft tones beating: a building or the land
  KIT_SOUND_VOICE,   // a buzzing voice with a pitch contour
  KIT_SOUND_DRUMS,   // a beat of drum strokes
  KIT_SOUND_MELODY,  // a tune over a drone
  KIT_SOUND_BATTLE,  // a fast tune in a minor key over drums
};

struct kit_sound_rule {
  const char* part; // found in the file name (lower case)
  kit_sound_kind kind;
  uint32_t ms;
};

// The kind of each effect by a part of its name; the first row that matches wins.
static const kit_sound_rule kit_sound_rules[] = {
    {"panel", KIT_SOUND_CLICK, 120},     {"icon", KIT_SOUND_CLICK, 80},       {"build", KIT_SOUND_CLICK, 220},
    {"fanfare", KIT_SOUND_FANFARE, 900}, {"explod", KIT_SOUND_BLAST, 700},    {"fire_splash", KIT_SOUND_BLAST, 400},
    {"burning", KIT_SOUND_BLAST, 800},   {"die", KIT_SOUND_FALL, 450},        {"marching", KIT_SOUND_DRUMS, 900},
    {"arrow", KIT_SOUND_HIT, 180},       {"ballista", KIT_SOUND_HIT, 300},    {"sword", KIT_SOUND_HIT, 200},
    {"axe", KIT_SOUND_HIT, 220},         {"club", KIT_SOUND_HIT, 220},        {"javelin", KIT_SOUND_HIT, 250},
    {"spear", KIT_SOUND_HIT, 220},       {"shield", KIT_SOUND_HIT, 160},      {"_hit", KIT_SOUND_HIT, 200},
    {"camel", KIT_SOUND_CALL, 500},      {"elephant", KIT_SOUND_CALL, 600},   {"horse", KIT_SOUND_CALL, 450},
    {"lion", KIT_SOUND_CALL, 500},       {"wolf", KIT_SOUND_CALL, 600},
};

struct kit_stream_file {
  const char* name;
  kit_sound_kind kind;
  uint32_t ms;
};

// The streamed files the program names, beside the effects of the tables.
static const kit_stream_file kit_stream_files[] = {
    {"wavs\\rome1.wav", KIT_SOUND_MELODY, 6000},
    {"wavs\\rome2.wav", KIT_SOUND_MELODY, 6000},
    {"wavs\\rome3.wav", KIT_SOUND_MELODY, 6000},
    {"wavs\\rome4.wav", KIT_SOUND_MELODY, 6000},
    {"wavs\\rome5.wav", KIT_SOUND_MELODY, 6000},
    {"wavs\\setup.wav", KIT_SOUND_MELODY, 6000},
    {"wavs\\Combat_Long.wav", KIT_SOUND_BATTLE, 6000},
    {"wavs\\Combat_short.wav", KIT_SOUND_BATTLE, 4500},
    {"wavs\\cohort1.wav", KIT_SOUND_VOICE, 700},
    {"wavs\\cohort2.wav", KIT_SOUND_VOICE, 700},
    {"wavs\\cohort3.wav", KIT_SOUND_VOICE, 700},
    {"wavs\\cohort4.wav", KIT_SOUND_VOICE, 700},
    {"wavs\\cohort5.wav", KIT_SOUND_VOICE, 700},
    {"wavs\\Army_war_cry.wav", KIT_SOUND_VOICE, 900},
    {"wavs\\barbarian_war_cry.wav", KIT_SOUND_VOICE, 900},
    {"wavs\\drums.wav", KIT_SOUND_DRUMS, 1200},
    {"wavs\\horn1.wav", KIT_SOUND_FANFARE, 800},
    {"wavs\\horn2.wav", KIT_SOUND_FANFARE, 800},
    {"wavs\\Fanfare_Nu1.wav", KIT_SOUND_FANFARE, 1000},
    {"wavs\\Fanfare_Nu5.wav", KIT_SOUND_FANFARE, 1000},
    {"wavs\\housing.wav", KIT_SOUND_HUM, 800},
    {"wavs\\empty_land.wav", KIT_SOUND_HUM, 800},
    {"wavs\\statue.wav", KIT_SOUND_HUM, 800},
    {"wavs\\fort.wav", KIT_SOUND_HUM, 800},
    {"wavs\\gatehouse.wav", KIT_SOUND_HUM, 800},
    {"wavs\\tower.wav", KIT_SOUND_HUM, 800},
    {"wavs\\temple_farm.wav", KIT_SOUND_HUM, 800},
    {"wavs\\temple_ship.wav", KIT_SOUND_HUM, 800},
    {"wavs\\temple_comm.wav", KIT_SOUND_HUM, 800},
    {"wavs\\temple_war.wav", KIT_SOUND_HUM, 800},
    {"wavs\\temple_love.wav", KIT_SOUND_HUM, 800},
    {"wavs\\shipyard.wav", KIT_SOUND_HUM, 800},
    {"wavs\\dock.wav", KIT_SOUND_HUM, 800},
    {"wavs\\wharf.wav", KIT_SOUND_HUM, 800},
    {"wavs\\gov_palace.wav", KIT_SOUND_HUM, 800},
    {"wavs\\fountain.wav", KIT_SOUND_HUM, 800},
    {"wavs\\well.wav", KIT_SOUND_HUM, 800},
    {"wavs\\barracks.wav", KIT_SOUND_HUM, 800},
    {"wavs\\ruin.wav", KIT_SOUND_BLAST, 800},
    {"wavs\\park.wav", KIT_SOUND_HUM, 800},
    {"wavs\\wall.wav", KIT_SOUND_HUM, 800},
    {"wavs\\aquaduct.wav", KIT_SOUND_HUM, 800},
    {"wavs\\plaza.wav", KIT_SOUND_HUM, 800},
    {"wavs\\market.wav", KIT_SOUND_HUM, 800},
    {"wavs\\granary.wav", KIT_SOUND_HUM, 800},
    {"wavs\\warehouse.wav", KIT_SOUND_HUM, 800},
    {"wavs\\timber.wav", KIT_SOUND_HUM, 800},
    {"wavs\\clay.wav", KIT_SOUND_HUM, 800},
    {"wavs\\weapons_workshop.wav", KIT_SOUND_HUM, 800},
    {"wavs\\furniture_workshop.wav", KIT_SOUND_HUM, 800},
    {"wavs\\pottery_workshop.wav", KIT_SOUND_HUM, 800},
};

// The narrations of the career missions ("wavs\01b.wav" .. "wavs\22w.wav") and the prefect's
// twenty phrases ("wavs\Vigils_starv1.wav" ...).
constexpr int KIT_NARRATION_MISSIONS = 22;
constexpr uint32_t KIT_NARRATION_MS = 800;
constexpr uint32_t KIT_SPEECH_MS = 600;
static const char* const kit_speech_voice = "Vigils";
static const char* const kit_speech_suffixes[] = {
    "_starv1", "_nojob1", "_needjob1", "_nofun1", "_relig1", "_great1", "_great2", "_exact1", "_exact2", "_exact3",
    "_exact4", "_exact5", "_exact6", "_exact7", "_exact8", "_exact9", "_exact0", "_free1",   "_free2",  "_free3",
};

// ============================================================================
// Synthesis
// ============================================================================

// A sound being made: samples in -1..1 at KIT_SOUND_RATE, and a noise generator of its own.
struct kit_sound {
  std::vector<double> s;
  uint32_t noise;
};

static double kitNoise(kit_sound* k) {
  k->noise = k->noise * 1664525u + 1013904223u;
  return (double)(k->noise >> 8) / (double)(1u << 23) - 1.0;
}

static uint32_t kitNameHash(const char* name) {
  uint32_t h = 2166136261u;
  for (const char* p = name; *p; p++)
    h = (h ^ (uint8_t)*p) * 16777619u;
  return h;
}

// A tone added from time t0 for len seconds at frequency hz, with a short attack and an
// exponential decay of the given rate (per second).
static void kitTone(kit_sound* k, double t0, double len, double hz, double amp, double decay) {
  size_t from = (size_t)(t0 * KIT_SOUND_RATE), n = (size_t)(len * KIT_SOUND_RATE);
  for (size_t i = 0; i < n && from + i < k->s.size(); i++) {
    double t = (double)i / KIT_SOUND_RATE;
    double env = std::min(1.0, t / 0.01) * std::exp(-decay * t);
    double wave = std::sin(2 * KIT_PI * hz * t) + 0.3 * std::sin(4 * KIT_PI * hz * t);
    k->s[from + i] += amp * env * wave;
  }
}

static void kitBurst(kit_sound* k, double t0, double len, double amp, double decay, double smooth) {
  size_t from = (size_t)(t0 * KIT_SOUND_RATE), n = (size_t)(len * KIT_SOUND_RATE);
  double low = 0;
  for (size_t i = 0; i < n && from + i < k->s.size(); i++) {
    double t = (double)i / KIT_SOUND_RATE;
    low += (kitNoise(k) - low) * smooth; // a one-pole low-pass: smaller is duller
    k->s[from + i] += amp * std::exp(-decay * t) * low;
  }
}

static double kitNote(int semitones) { return 220.0 * std::pow(2.0, semitones / 12.0); }

static void kitSynth(kit_sound* k, kit_sound_kind kind, uint32_t seed) {
  double len = (double)k->s.size() / KIT_SOUND_RATE;
  double pitch = 1.0 + (seed % 7) * 0.08;
  switch (kind) {
  case KIT_SOUND_CLICK:
    kitBurst(k, 0, len, 0.6, 60, 0.9);
    kitTone(k, 0, len, 880 * pitch, 0.3, 30);
    break;
  case KIT_SOUND_FANFARE: {
    static const int steps[4] = {0, 4, 7, 12};
    for (int i = 0; i < 4; i++)
      kitTone(k, len * i / 4, len / 4 + 0.05, kitNote(12 + steps[i]) * pitch, 0.4, 3);
    break;
  }
  case KIT_SOUND_HIT:
    kitBurst(k, 0, len, 0.8, 18, 0.5);
    break;
  case KIT_SOUND_FALL: {
    double phase = 0;
    for (size_t i = 0; i < k->s.size(); i++) {
      double t = (double)i / KIT_SOUND_RATE;
      phase += 2 * KIT_PI * (400 * pitch * (1 - 0.7 * t / len)) / KIT_SOUND_RATE;
      k->s[i] += 0.5 * std::sin(phase) * (1 - t / len);
    }
    break;
  }
  case KIT_SOUND_CALL: {
    double phase = 0;
    for (size_t i = 0; i < k->s.size(); i++) {
      double t = (double)i / KIT_SOUND_RATE;
      phase += 2 * KIT_PI * (300 * pitch + 60 * std::sin(2 * KIT_PI * 7 * t)) / KIT_SOUND_RATE;
      k->s[i] += 0.5 * std::sin(phase) * std::sin(KIT_PI * t / len);
    }
    break;
  }
  case KIT_SOUND_BLAST:
    kitBurst(k, 0, len, 2.5, 4, 0.08);
    break;
  case KIT_SOUND_HUM:
    for (size_t i = 0; i < k->s.size(); i++) {
      double t = (double)i / KIT_SOUND_RATE;
      double f = 150 * pitch;
      k->s[i] += 0.15 * std::sin(KIT_PI * t / len) * (std::sin(2 * KIT_PI * f * t) + std::sin(2 * KIT_PI * (f + 3) * t));
    }
    kitBurst(k, 0, len, 0.05, 0, 0.2);
    break;
  case KIT_SOUND_VOICE: {
    double phase = 0;
    for (size_t i = 0; i < k->s.size(); i++) {
      double t = (double)i / KIT_SOUND_RATE;
      double f = 120 * pitch * (1 + 0.25 * std::sin(2 * KIT_PI * t / len * (1 + seed % 3)));
      phase += 2 * KIT_PI * f / KIT_SOUND_RATE;
      double buzz = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
      double syllables = 0.5 + 0.5 * std::sin(2 * KIT_PI * 5 * t);
      k->s[i] += 0.3 * buzz * syllables * std::sin(KIT_PI * t / len);
    }
    break;
  }
  case KIT_SOUND_DRUMS:
    for (double t = 0; t < len; t += 0.3) {
      kitBurst(k, t, 0.2, 0.6, 25, 0.15);
      kitTone(k, t, 0.2, 80, 0.4, 20);
    }
    break;
  case KIT_SOUND_MELODY:
  case KIT_SOUND_BATTLE: {
    // Pentatonic notes for the city, a minor scale for battle, chosen by the name's hash.
    static const int city_scale[5] = {0, 2, 4, 7, 9};
    static const int battle_scale[5] = {0, 3, 5, 7, 10};
    const int* scale = kind == KIT_SOUND_MELODY ? city_scale : battle_scale;
    double beat = kind == KIT_SOUND_MELODY ? 0.375 : 0.25;
    uint32_t walk = seed;
    for (double t = 0; t + beat <= len; t += beat) {
      walk = walk * 1103515245u + 12345u;
      int note = scale[(walk >> 16) % 5] + 12 * (int)((walk >> 20) % 2);
      kitTone(k, t, beat + 0.1, kitNote(note + (int)(seed % 5)), 0.3, 4);
    }
    for (double t = 0; t < len; t += beat * 4)
      kitTone(k, t, beat * 4, kitNote(-12 + (int)(seed % 5)), 0.15, 0.5);
    if (kind == KIT_SOUND_BATTLE)
      for (double t = 0; t < len; t += beat * 2)
        kitBurst(k, t, 0.15, 0.4, 30, 0.2);
    break;
  }
  }
}

// ============================================================================
// Files
// ============================================================================

static std::vector<uint8_t> kitWavBytes(const kit_sound& k) {
  kit_bytes b;
  uint32_t n = (uint32_t)k.s.size();
  uint32_t pad = n & 1;
  kitPutBytes(&b, "RIFF", 4);
  kitPut32(&b, 4 + 8 + 16 + 8 + n + pad);
  kitPutBytes(&b, "WAVE", 4);
  kitPutBytes(&b, "fmt ", 4);
  kitPut32(&b, 16);
  kitPut16(&b, PLAT_WAVE_FORMAT_PCM);
  kitPut16(&b, 1);              // channels
  kitPut32(&b, KIT_SOUND_RATE); // samples a second
  kitPut32(&b, KIT_SOUND_RATE); // bytes a second
  kitPut16(&b, 1);              // block align
  kitPut16(&b, 8);              // bits
  kitPutBytes(&b, "data", 4);
  kitPut32(&b, n);
  for (double v : k.s) {
    long q = std::lround(128 + 110 * std::max(-1.0, std::min(1.0, v)));
    kitPut8(&b, (uint32_t)std::max(0L, std::min(255L, q)));
  }
  if (pad)
    kitPut8(&b, 128);
  return b.data;
}

// Writes one sound unless a file of that name (in any case) was written already.
static int kitWriteSound(const std::filesystem::path& outdir, std::set<std::string>* done, const char* name,
                         kit_sound_kind kind, uint32_t ms) {
  std::string path = name, key;
  for (char& c : path)
    if (c == '\\')
      c = '/';
  for (char c : path)
    key += (char)std::tolower((unsigned char)c);
  if (!done->insert(key).second)
    return 1;
  kit_sound k;
  k.s.assign((size_t)KIT_SOUND_RATE * ms / 1000, 0.0);
  k.noise = kitNameHash(key.c_str());
  kitSynth(&k, kind, k.noise);
  std::vector<uint8_t> bytes = kitWavBytes(k);
  return kitWriteFile(outdir, path.c_str(), bytes.data(), bytes.size());
}

static const kit_sound_rule* kitEffectRule(const char* name) {
  std::string lower;
  for (const char* p = name; *p; p++)
    lower += (char)std::tolower((unsigned char)*p);
  for (const kit_sound_rule& r : kit_sound_rules)
    if (lower.find(r.part) != std::string::npos)
      return &r;
  return nullptr;
}

int kitWriteSounds(const std::filesystem::path& outdir) {
  std::set<std::string> done;
  for (const auto& row : sound_effect_names) {
    char name[SOUND_EFFECT_NAME_SIZE + 1] = {};
    std::memcpy(name, row, SOUND_EFFECT_NAME_SIZE);
    if (std::strcmp(name, SOUND_NULL_NAME) == 0)
      continue;
    const kit_sound_rule* rule = kitEffectRule(name);
    kit_sound_kind kind = rule ? rule->kind : KIT_SOUND_HUM; // the rest are ambiences
    if (!kitWriteSound(outdir, &done, name, kind, rule ? rule->ms : 700))
      return 0;
  }
  for (const kit_stream_file& f : kit_stream_files)
    if (!kitWriteSound(outdir, &done, f.name, f.kind, f.ms))
      return 0;
  for (int m = 1; m <= KIT_NARRATION_MISSIONS; m++)
    for (const char* end : {"b", "w"}) {
      char name[32];
      std::snprintf(name, sizeof name, "wavs\\%02d%s.wav", m, end);
      if (!kitWriteSound(outdir, &done, name, KIT_SOUND_VOICE, KIT_NARRATION_MS))
        return 0;
    }
  for (const char* suffix : kit_speech_suffixes) {
    char name[48];
    std::snprintf(name, sizeof name, "wavs\\%s%s.wav", kit_speech_voice, suffix);
    if (!kitWriteSound(outdir, &done, name, KIT_SOUND_VOICE, KIT_SPEECH_MS))
      return 0;
  }
  return 1;
}
