// qzsim.h: the headless city runner: starts a game with no window, runs simulation ticks as
// fast as the machine allows and reports the city's state as one JSON object.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int QZSIM_PATH_MAX = 1024;

// What one run of the runner does.
struct qzsim_options {
  char data_dir[QZSIM_PATH_MAX];  // the game folder: the data set and the settings
  char map_file[QZSIM_PATH_MAX];  // map file to start, "" for a blank map
  int32_t blank_class;            // size class 0..5 of a blank map, -1 when a map file is given
  int64_t ticks;                  // simulation ticks to run
  char write_map[QZSIM_PATH_MAX]; // map file to write after the ticks, "" none
};

// What a run reports.
struct qzsim_report {
  int32_t tick, week, month, year;
  int32_t treasury;
  int32_t population;
  int32_t buildings;   // building records in use
  int32_t figures;     // figures on the map
  uint32_t random_a, random_b;
  uint64_t state_hash; // of the saved state blocks
  int64_t ticks_run;
  double seconds;      // wall time of the tick loop
};

// ---- qzsim.cpp ----

// Reads the command line. 1 when it describes a run; 0 with the reason in error.
int qzsimParseArgs(int argc, char** argv, qzsim_options* out, char* error, size_t error_size);
// Starts the game of the options (the platform backend is already up). 1 when it stands; 0
// after the failure was logged.
int qzsimStart(const qzsim_options& options);
// One simulation tick as the game runs it, without a window.
void qzsimTick();
// Hash (FNV-1a, 64 bits) of the state blocks that a saved game stores, in their saved order.
uint64_t qzsimStateHash();
// The calendar, treasury, counts and registers of the running game.
void qzsimFillReport(qzsim_report* report);
// The report as one line of JSON (ends with a newline); the bytes written, at most size - 1.
size_t qzsimFormatReport(const qzsim_report& report, char* out, size_t size);
// The last "ERR:" line of the status log, or a general message; into out.
void qzsimLastError(char* out, size_t size);
// The whole run: start, ticks, the map written, the report printed. The process exit code.
int qzsimRun(const qzsim_options& options);
