// speech.h: walker speech: the phrase a figure listed in the information window says, the WAV
// file of every voice and phrase, and playing it on the speech channel.
#pragma once

#include <cstdint>

#include "figures/fig.h"

constexpr int32_t SPEECH_VOICES = 33;    // voices 1..32; row 0 is silent
constexpr int32_t SPEECH_PHRASES = 20;   // phrases 0..19
constexpr int32_t SPEECH_NAME_SIZE = 24; // bytes per file name, its terminator included
constexpr uint8_t SPEECH_SILENT = 255;   // figure.phrase of a figure that says nothing

// ---- phrases: 0..6 by the state of the city, 7..16 the types' own remarks, 17..19 never chosen ----
enum speech_phrase : int32_t {
  SPEECH_STARVING = 0,
  SPEECH_NO_JOBS = 1,
  SPEECH_WORKERS_NEEDED = 2,
  SPEECH_NO_ENTERTAINMENT = 3,
  SPEECH_RELIGION = 4,
  SPEECH_ALL_WELL = 5,
  SPEECH_ALL_WELL_BIG_CITY = 6,
  SPEECH_OWN_FIRST = 7,
};

// The file names by voice and phrase ("Vigils_starv1.wav"); row 0 is empty.
struct speech_file_table {
  char name[SPEECH_VOICES][SPEECH_PHRASES][SPEECH_NAME_SIZE];
};
extern const speech_file_table speech_files;
// The voice of each figure type, 0 for a silent type.
extern const uint8_t speech_voice_by_type[FIGURE_TYPE_COUNT];

// ---- speech.cpp ----
// Chooses the phrase of figure id (ids below 1 are ignored) and stores it in figure.phrase and
// info_window.speech_phrase (-1 for a figure that says nothing).
void speechChoosePhrase(int32_t id);
// Plays the phrase of the window's selected figure in its voice and notes both in info_window.
void speechPlayForFigure();
// Streams the phrase of the voice once on the speech channel; nothing for voice 0 or a negative phrase.
void speechPlay(int32_t voice, int32_t phrase);
// "wavs\" and the file of the voice and phrase into out; 1, or 0 (out empty) when there is none.
int speechFilePath(int32_t voice, int32_t phrase, char* out, int32_t size);
