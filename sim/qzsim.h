// qzsim.h: the headless city runner: starts a game with no window, runs simulation ticks as
// fast as the machine allows and reports the city's state as one JSON object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int QZSIM_PATH_MAX = 1024;
constexpr int QZSIM_LINE_MAX = 1024; // bytes of a script line, its line end not counted

// What one run of the runner does.
struct qzsim_options {
  char data_dir[QZSIM_PATH_MAX];  // the game folder: the data set and the settings
  char map_file[QZSIM_PATH_MAX];  // map file to start, "" for a blank map
  int32_t blank_class;            // size class 0..5 of a blank map, -1 when a map file is given
  int64_t ticks;                  // simulation ticks to run
  char write_map[QZSIM_PATH_MAX]; // map file to write after the ticks, "" none
  char script[QZSIM_PATH_MAX];    // script of constructions to run before the ticks, "" none
  char dump_dir[QZSIM_PATH_MAX];  // folder the state blocks are written into at the end, "" none
  char load_file[QZSIM_PATH_MAX]; // saved game to start from, "" none
  char save_file[QZSIM_PATH_MAX]; // saved game to write after the ticks, "" none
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
  double slowest_tick_ms; // the longest single tick of the loop
  int32_t houses_by_level[20]; // houses in use by level 0..19
};

// ---- qzsim.cpp ----

// 1 when the path does not name a folder, a pipe, a device or anything else but a plain file
// (a missing file is left to the reader, which says so).
int qzsimIsFile(const char* path);
// Reads the command line. 1 when it describes a run; 0 with the reason in error (an input file
// that is a folder, a pipe or a device is refused here).
int qzsimParseArgs(int argc, char** argv, qzsim_options* out, char* error, size_t error_size);
// Starts the game of the options (the platform backend is already up). 1 when it stands; 0
// after the failure was logged.
int qzsimStart(const qzsim_options& options);
// One simulation tick as the game runs it, without a window.
void qzsimTick();
// Hash (FNV-1a, 64 bits) of every block a saved game stores, in their saved order.
uint64_t qzsimStateHash();
// The calendar, treasury, counts and registers of the running game.
void qzsimFillReport(qzsim_report* report);
// The report as one line of JSON (ends with a newline); the bytes written, at most size - 1.
size_t qzsimFormatReport(const qzsim_report& report, char* out, size_t size);
// The last "ERR:" line of the status log, or a general message; into out.
void qzsimLastError(char* out, size_t size);
// The whole run: start, ticks, the map written, the report printed. The process exit code.
int qzsimRun(const qzsim_options& options);

// ---- qzsim_script.cpp: the script of constructions ----

// A name a script may give a construction type.
struct qzsim_type_name {
  int32_t type;
  const char* name;
};
extern const qzsim_type_name qzsim_type_names[]; // in type order
extern const size_t qzsim_type_name_count;

// The type a script's word names (a name of the table or a type number), 0 none.
int32_t qzsimTypeByName(const char* name);
// Reads and checks the script. 1, or 0 with the file, the line and the reason in error.
int qzsimReadScript(const char* path, char* error, size_t error_size);
// Runs the script read: constructions through the construction mouse's own calls, rotations,
// ticks, treasury changes and answers to questions. 1, or 0 with the reason in error (a tile off
// the map, an answer with no question).
int qzsimRunScript(char* error, size_t error_size);
// The script's results as JSON members to add to the report: ", "warnings": [...],
// "constructions": [...]".
void qzsimScriptResults(std::string* out);

// ---- qzsim_trade.cpp: trade commands of the script and the trade report ----

// A script command of trade: "trade RESOURCE import|export|none [KEEP]", "open_route SLOT" and
// "stock RESOURCE LOADS".
struct qzsim_trade_command {
  enum kind_t { STATUS, OPEN_ROUTE, STOCK } kind;
  int32_t resource; // or the trade city's slot
  int32_t value;    // the trade status, or the loads
  int32_t keep;     // loads kept back from export
};
// Reads the words of a trade command; "" or the reason it is refused.
std::string qzsimParseTrade(const std::vector<std::string>& words, qzsim_trade_command* out);
// Runs it: the player's trade setting, the opening of a route (paid like the empire screen pays
// it) or loads put into the warehouses. 1, or 0 with the reason in error.
int qzsimRunTrade(const qzsim_trade_command& c, char* error, size_t error_size);
// The trade as JSON members to add to the report: ", "trade": {...}": every trade city with its
// route, open flag, limits and loads traded this year, the loads the traders' records hold by
// resource, and the ledger's exports and imports.
void qzsimTradeResults(std::string* out);

// ---- qzsim_dump.cpp: the state blocks as raw files ----

// A state block of a saved game under its global's name.
struct qzsim_dump_block {
  const char* name;
  const void* data;
  size_t length;
};
extern const qzsim_dump_block qzsim_dump_blocks[]; // in saved order, then the rebuilt grids
extern const size_t qzsim_dump_block_count;

// Writes every block as the raw file dir/name (the folder is made when missing). 1, or 0 with
// the reason in error.
int qzsimDump(const char* dir, char* error, size_t error_size);

// ---- qzsim_military.cpp: soldiers, enemies, legions and armies ----

// The military as JSON members to add to the report: ", "military": {...}": the soldiers, the
// enemies and the dying on the map, the invasions launched, each legion (members, morale, at
// its fort, trained, its point) and each invading army (members, morale, rout, point, goal).
void qzsimMilitaryResults(std::string* out);

// ---- qzsim_stock.cpp: the city's goods and food ----

// The stocks as JSON members to add to the report: ", "stocks": {...}": the food of the
// granaries (wheat, vegetables, fruit, meat), the loads of the warehouses by resource 1..15, the
// markets' and the houses' eight stocks, and the last month end's meal and labour figures.
void qzsimStockResults(std::string* out);

// ---- qzsim_city.cpp: the city's standing ----

// The city as JSON members to add to the report: ", "ratings": {...}, "health": H, ...": the
// culture, prosperity, peace and favour ratings, health with its target, happiness, the fires,
// collapses and riots so far with the ruins burning, six coverage percentages and the five gods'
// moods.
void qzsimCityResults(std::string* out);
