// save_game.cpp: writing and reading saved games: the compressed blocks, the file read whole and
// checked in a scratch copy before it replaces the game, the career packs, the rank start saves,
// the autosave and deleting a game.
#include "sim/save_local.h"

#include "engine/file.h"
#include "engine/log.h"
#include "engine/snd.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "platform/plat.h"
#include "platform/plat_compress.h"
#include "sim/city.h"
#include "sim/store.h"
#include "ui/opt.h"
#include "ui/ui_input.h"

#include <cstdio>
#include <cstring>

// The scratch image: every row's bytes back to back, as read and unpacked from a file.
alignas(8) static uint8_t save_scratch[SAVE_SCRATCH_BYTES];
// A whole saved game as it lies in a file (one byte more than the longest, to see a longer one).
static uint8_t save_file_buffer[SAVE_FILE_MAX_BYTES + 1];

static const size_t* saveRowOffsets() {
  static size_t offsets[SAVE_GAME_BLOCKS + 1];
  static int ready = 0;
  if (!ready) {
    size_t at = 0;
    for (int r = 0; r < SAVE_GAME_BLOCKS; r++) {
      offsets[r] = at;
      at += save_game_blocks[r].length;
    }
    offsets[SAVE_GAME_BLOCKS] = at;
    ready = 1;
  }
  return offsets;
}

size_t saveRowOffset(int32_t row) { return saveRowOffsets()[row]; }
uint8_t* saveScratchRow(int32_t row) { return save_scratch + saveRowOffset(row); }

const uint8_t* saveScratchOf(const void* live) {
  for (int r = 0; r < SAVE_GAME_BLOCKS; r++)
    if (save_game_blocks[r].data == live)
      return saveScratchRow(r);
  return nullptr;
}

// ============================================================================
// Compressed blocks
// ============================================================================

int32_t saveCompress(const void* src, int32_t length, void* dst, int32_t capacity) {
  if (length < 0 || length > SAVE_BLOCK_MAX || capacity < 0)
    return 0;
  size_t packed = 0;
  int32_t r = platImplode(src, (size_t)length, dst, (size_t)capacity, &packed, PLAT_IMPLODE_DICT_BITS_4096);
  if (r == PLAT_COMPRESS_OK && packed > 0)
    return (int32_t)packed;
  // A block that does not shrink is stored raw; these lines are normal then.
  if (r == PLAT_COMPRESS_NO_ROOM)
    logWrite("ERR:COMP2 Out of buffer space.");
  logWrite("ERR:COMP Error occurred while compressing.");
  return 0;
}

int saveDecompress(const void* src, int32_t packed_length, void* dst, int32_t length, const char** why) {
  *why = "";
  if (packed_length <= 0 || length < 0 || length > SAVE_BLOCK_MAX) {
    *why = "bad block length";
    return 0;
  }
  size_t got = 0;
  int32_t r = platExplode(src, (size_t)packed_length, dst, (size_t)length, &got);
  if (r == PLAT_COMPRESS_OK && got == (size_t)length)
    return 1;
  if (r == PLAT_COMPRESS_OK)
    *why = "block unpacks short";
  else if (r == PLAT_COMPRESS_NO_ROOM)
    *why = got < (size_t)length ? "COMP1 Corrupt" : "COMP2 Out of buffer space";
  else if (r == PLAT_COMPRESS_NO_MEMORY)
    *why = "no memory to unpack";
  else
    *why = "COMP Error uncompressing";
  return 0;
}

// ============================================================================
// Writing
// ============================================================================

int saveWriteGameToMemory(const uint8_t** data, size_t* size) {
  save_version = SAVE_VERSION;
  saveCopyPlayerName();
  saveStageRows();
  size_t at = 0;
  for (const save_block& b : save_game_blocks) {
    if (at + b.length + (b.compressed ? 4 : 0) > sizeof(save_file_buffer)) {
      logWrite("ERR:Saved game does not fit its buffer ", b.name);
      return 0;
    }
    uint8_t* out = save_file_buffer + at;
    if (!b.compressed) {
      std::memcpy(out, b.data, b.length);
      at += b.length;
      continue;
    }
    // The packed bytes may take at most the block's own length.
    int32_t packed = saveCompress(b.data, (int32_t)b.length, out + 4, (int32_t)b.length);
    uint32_t word = packed > 0 ? (uint32_t)packed : SAVE_RAW_MARKER;
    out[0] = (uint8_t)word;
    out[1] = (uint8_t)(word >> 8);
    out[2] = (uint8_t)(word >> 16);
    out[3] = (uint8_t)(word >> 24);
    if (packed > 0) {
      at += 4 + (size_t)packed;
    } else {
      std::memcpy(out + 4, b.data, b.length);
      at += 4 + b.length;
    }
  }
  *data = save_file_buffer;
  *size = at;
  return 1;
}

int saveWriteGame(const char* name) {
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!saveWriteGameToMemory(&data, &size))
    return 1;
  fileRestoreDir();
  if (!fileWriteAll(name, data, size)) {
    logWrite("ERR:Could not write saved game ", name);
    return 1;
  }
  return 0;
}

// ============================================================================
// Reading
// ============================================================================

// One log line for a refused game: why, the file, the block and its row.
static int saveRefuse(const char* why, const char* what, int32_t row) {
  char text[LOG_PART_MAX + 1];
  if (row >= 0)
    std::snprintf(text, sizeof(text), "%s, %s", what, save_game_blocks[row].name);
  else
    std::snprintf(text, sizeof(text), "%s", what);
  char message[LOG_PART_MAX + 1];
  std::snprintf(message, sizeof(message), "ERR:Saved game refused, %s in ", why);
  logWrite(message, text, row >= 0 ? row + 1 : 0);
  return 0;
}

// Reads every row of a file image into the scratch image, checking the bytes each row takes.
static int saveParse(const uint8_t* data, size_t size, int allow_trailing, const char* what) {
  size_t at = 0;
  for (int32_t r = 0; r < SAVE_GAME_BLOCKS; r++) {
    const save_block& b = save_game_blocks[r];
    uint8_t* dst = saveScratchRow(r);
    if (!b.compressed) {
      if (size - at < b.length)
        return saveRefuse("the file ends inside a block", what, r);
      std::memcpy(dst, data + at, b.length);
      at += b.length;
      continue;
    }
    if (size - at < 4)
      return saveRefuse("the file ends inside a block", what, r);
    uint32_t word = (uint32_t)data[at] | (uint32_t)data[at + 1] << 8 | (uint32_t)data[at + 2] << 16 |
                    (uint32_t)data[at + 3] << 24;
    at += 4;
    if (word == SAVE_RAW_MARKER) {
      if (size - at < b.length)
        return saveRefuse("the file ends inside a block", what, r);
      std::memcpy(dst, data + at, b.length);
      at += b.length;
      continue;
    }
    // A packed block never takes more than the block itself.
    if (word == 0 || word > b.length)
      return saveRefuse("bad packed length", what, r);
    if (size - at < word)
      return saveRefuse("the file ends inside a block", what, r);
    const char* why = "";
    if (!saveDecompress(data + at, (int32_t)word, dst, (int32_t)b.length, &why))
      return saveRefuse(why, what, r);
    at += word;
  }
  if (!allow_trailing && at != size)
    return saveRefuse("bytes after the last block", what, -1);
  return 1;
}

// The checked scratch image replaces the game's blocks.
static void saveApplyScratch() {
  for (int32_t r = 0; r < SAVE_GAME_BLOCKS; r++) {
    const save_block& b = save_game_blocks[r];
    if (b.data == figures) {
      figReadBlock(saveScratchRow(r), b.length); // checked already; free records come back zeroed
      continue;
    }
    std::memcpy(b.data, saveScratchRow(r), b.length);
  }
  building_records_epoch++;
  save_map_name[SAVE_MAP_NAME_SIZE - 1] = 0;
  std::memset(text_field_map_name, 0, sizeof(text_field_map_name));
  std::memcpy(text_field_map_name, save_map_name, sizeof(text_field_map_name) - 1);
  saveClearFreeRecords();
  saveRepairLists();
}

// The mission id of the game in the scratch image (row 0).
static int32_t saveScratchMission() {
  int32_t id = 0;
  std::memcpy(&id, saveScratchRow(0), sizeof(id));
  return id;
}

// Parse, check, then replace the game. Nothing changes unless everything passed. mission, when
// not -1, is the mission the game must be (a game inside a mission pack).
static int saveLoadImage(const uint8_t* data, size_t size, int allow_trailing, const char* what,
                         int32_t mission = -1) {
  if (!saveParse(data, size, allow_trailing, what))
    return 0;
  if (!saveCheckScratch(what))
    return 0;
  if (mission >= 0 && saveScratchMission() != mission) {
    logWrite("ERR:Mission pack entry leads to another mission's game ", what, mission + 1);
    return 0;
  }
  game_loaded = 0;
  saveApplyScratch();
  game_loaded = 1;
  return 1;
}

int saveCheckRunningGame(const char* what) {
  saveStageRows();
  for (int32_t r = 0; r < SAVE_GAME_BLOCKS; r++)
    std::memcpy(saveScratchRow(r), save_game_blocks[r].data, save_game_blocks[r].length);
  return saveCheckScratch(what);
}

int saveLoadGameFromMemory(const uint8_t* data, size_t size, int allow_trailing, const char* what) {
  if (!saveLoadImage(data, size, allow_trailing, what))
    return 0;
  saveAfterLoad();
  return 1;
}

// The player's name back from bytes 32..63 of the name block.
static void saveTakePlayerName() {
  const char* name = reinterpret_cast<const char*>(save_name_block) + SAVE_NAME_OFFSET;
  size_t n = strnlen(name, SAVE_NAME_BLOCK_SIZE - SAVE_NAME_OFFSET);
  if (n >= sizeof(settings.player_name))
    n = sizeof(settings.player_name) - 1;
  std::memset(settings.player_name, 0, sizeof(settings.player_name));
  std::memcpy(settings.player_name, name, n);
}

int saveReadGame(const char* name) {
  fileRestoreDir();
  if (!fileExists(name)) {
    logWrite("ERR:Saved game not found ", name);
    return 1;
  }
  size_t size = 0;
  if (!fileReadAll(name, save_file_buffer, sizeof(save_file_buffer), &size)) {
    if (fileSize(name) < (int64_t)sizeof(save_file_buffer))
      logWrite("ERR:Could not read saved game ", name);
    return 1; // a file longer than any saved game was logged by the read
  }
  if (!saveParse(save_file_buffer, size, 0, name) || !saveCheckScratch(name))
    return 1;
  // The sound timer thread never sees the blocks change under it.
  sndStreamStop(0);
  game_loaded = 0;
  saveApplyScratch();
  game_loaded = 1;
  saveAfterLoad();
  storeRelinkSettings();
  saveTakePlayerName();
  return 0;
}

// ============================================================================
// Career packs, rank start saves, the autosave, deleting
// ============================================================================

int saveLoadCareerMission(int32_t pack) {
  fileRestoreDir();
  if (pack < 0 || pack >= SAVE_MISSION_PACKS)
    return 0;
  const char* file = mission_pack_names[pack];
  const int32_t id = settings.career_mission_id;
  if (id < 0 || id >= SAVE_CAREER_MISSIONS)
    return 0;
  uint8_t entry[4];
  if (fileReadPart(file, entry, sizeof(entry), 4 * (int64_t)id) != (int64_t)sizeof(entry))
    return 0;
  int32_t offset = (int32_t)((uint32_t)entry[0] | (uint32_t)entry[1] << 8 | (uint32_t)entry[2] << 16 |
                             (uint32_t)entry[3] << 24);
  if (offset <= 0)
    return 0; // the mission is not in this pack
  if (offset < 4 * SAVE_CAREER_MISSIONS) {
    logWrite("ERR:Mission pack entry points into its table ", file, id + 1);
    return 0;
  }
  int64_t got = fileReadPart(file, save_file_buffer, sizeof(save_file_buffer) - 1, offset);
  if (got <= 0) {
    logWrite("ERR:Mission pack entry points past its end ", file, id + 1);
    return 0;
  }
  if (!saveLoadImage(save_file_buffer, (size_t)got, 1, file, id))
    return 0;
  saveAfterLoad();
  return 1;
}

void saveRankStart() {
  int32_t r = settings.career_rank;
  if (r > SAVE_RANK_NAMES - 1)
    r = SAVE_RANK_NAMES - 1;
  if (r < 0)
    r = 0;
  city_record& c = cityPlayed();
  if (c.rank_start_saved)
    return;
  c.rank_start_saved = 1;
  if (!fileExists(rank_save_names[r]))
    saveWriteGame(rank_save_names[r]);
}

void saveAutosave() { saveWriteGame("last.sav"); }

int saveDeleteGame(const char* name) {
  fileRestoreDir();
  if (!platFileRemove(name))
    return 1;
  fileListFind("*.sav");
  file_list_rows = file_list_count;
  file_list_scroll = 0;
  return 0;
}
