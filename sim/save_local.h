// save_local.h: the saved game's internals: the scratch image a file is read and checked in,
// the buffers, and the checks of a scratch image (save_game.cpp, save_check.cpp).
#pragma once

#include "sim/save.h"

#include <cstddef>
#include <cstdint>

constexpr size_t SAVE_SCRATCH_BYTES = 1255409;  // every row's raw bytes (pinned by the table)
constexpr size_t SAVE_FILE_MAX_BYTES = 1255517; // every compressed row stored raw after its word

// The bytes of row r inside the scratch image (rows back to back at their raw lengths).
uint8_t* saveScratchRow(int32_t row);
// The scratch bytes of the row that holds the live global (nullptr when no row holds it).
const uint8_t* saveScratchOf(const void* live);
template <class T> const T* saveScratch(const T& live) {
  return reinterpret_cast<const T*>(saveScratchOf(&live));
}
// Offset of row r in the scratch image.
size_t saveRowOffset(int32_t row);

// ---- save_check.cpp ----

// Checks every block of the scratch image that indexes a table or the grids, the calendar and
// every small value against the range the game keeps it in.
// 1 when the game may replace the running one; 0 after one log line naming the file, the block
// and the fault.
int saveCheckScratch(const char* name);
// Checks the running game's blocks as a load checks a file's, in the scratch image: 1 when a
// saved game of it would load; 0 after the load's log line (what names the game in it).
int saveCheckRunningGame(const char* what);
// After the blocks are in place: the free records that the game reuses as it finds them, and
// record 0 of the buildings and the figures, are cleared as the game leaves them (free figure
// records are cleared by their block's reader).
void saveClearFreeRecords();
// Fix-ups after the blocks are in place that are not faults of the file: figure tile lists that
// miss a figure on the map are rebuilt.
void saveRepairLists();
