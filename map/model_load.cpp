// model_load.cpp: reading "qz_model.txt" into the building and house model tables.
#include "map/model.h"

#include <algorithm>
#include <cstring>

#include "engine/file.h"
#include "engine/gfx_display.h"
#include "engine/log.h"
#include "engine/txt.h"

namespace {

constexpr int32_t MODEL_ZEROED_BYTES = 100000; // cleared before the file is read
constexpr int32_t MODEL_BRACES_EXPECTED = MODEL_BUILDING_ROWS + MODEL_HOUSE_ROWS;
constexpr int32_t MODEL_BRACES_COUNTED_MAX = 199;
// NUL bytes kept after the text, beyond the farthest any scanner looks past a position, so
// that no scan leaves the buffer.
constexpr int32_t MODEL_TAIL_BYTES = TXT_FIND_NUMBER_SPAN + 25;

// Position just after the next occurrence of byte from pos, or n when there is none.
int32_t modelStepPast(const char* data, int32_t n, int32_t pos, uint8_t byte) {
  int32_t found = txtFindByte(data + pos, byte, n - pos);
  return found ? pos + found : n;
}

// Number of '{' from pos up to end, counting at most MODEL_BRACES_COUNTED_MAX.
int32_t modelCountBraces(const char* data, int32_t pos, int32_t end) {
  int32_t count = 0;
  while (count < MODEL_BRACES_COUNTED_MAX) {
    int32_t found = txtFindByte(data + pos, '{', end - pos);
    if (!found)
      break;
    pos += found;
    count++;
  }
  return count;
}

// Reads rows of columns values from pos: each row after its '{', each value after any text
// without digits or minus signs and followed by a ','.
void modelReadRows(const char* data, int32_t n, int32_t pos, int32_t rows, int32_t columns, int32_t* out) {
  for (int32_t row = 0; row < rows; row++) {
    pos = modelStepPast(data, n, pos, '{');
    for (int32_t column = 0; column < columns; column++) {
      pos = std::min(n, pos + txtFindNumber(data + pos, std::min(n - pos, TXT_FIND_NUMBER_SPAN)));
      *out++ = txtParseInt(data + pos);
      pos = modelStepPast(data, n, pos, ',');
    }
  }
}

} // namespace

int modelLoad() {
  int64_t buffer_size = static_cast<int64_t>(std::max(screen_width, 0)) * std::max(screen_height, 0) * 2;
  if (!screen_copy_buffer || buffer_size <= MODEL_TAIL_BYTES) {
    logWrite("ERR:no spare screen for model");
    return 0;
  }
  char* data = reinterpret_cast<char*>(screen_copy_buffer);
  std::memset(data, 0, static_cast<size_t>(std::min<int64_t>(buffer_size, MODEL_ZEROED_BYTES)));
  size_t capacity = static_cast<size_t>(std::max<int64_t>(buffer_size - MODEL_TAIL_BYTES, 0));
  size_t length = 0;
  if (!fileReadAll("qz_model.txt", data, capacity, &length)) {
    logWrite("ERR:no qz_model.txt file");
    return 0;
  }
  int32_t n = static_cast<int32_t>(length);
  std::memset(data + n, 0, MODEL_TAIL_BYTES);

  int32_t buildings_at = txtFindString(data, "ALL BUILDINGS", n);
  int32_t braces = modelCountBraces(data, buildings_at, n);
  if (braces != MODEL_BRACES_EXPECTED) {
    logWrite("ERR:model has incorrect no of lines ", nullptr, braces + 1);
    return 0;
  }
  int32_t houses_at = txtFindString(data, "ALL HOUSES", n);
  if (houses_at <= buildings_at) {
    logWrite("ERR:model has no ALL HOUSES heading after ALL BUILDINGS");
    return 0;
  }
  int32_t building_braces = modelCountBraces(data, buildings_at, houses_at);
  if (building_braces != MODEL_BUILDING_ROWS) {
    logWrite("ERR:model has incorrect no of building lines ", nullptr, building_braces + 1);
    return 0;
  }

  // Both tables are read whole before either is replaced.
  int32_t building_values[MODEL_BUILDING_ROWS][MODEL_BUILDING_COLUMNS];
  int32_t house_values[MODEL_HOUSE_ROWS][MODEL_HOUSE_COLUMNS];
  modelReadRows(data, n, buildings_at, MODEL_BUILDING_ROWS, MODEL_BUILDING_COLUMNS, &building_values[0][0]);
  modelReadRows(data, n, houses_at, MODEL_HOUSE_ROWS, MODEL_HOUSE_COLUMNS, &house_values[0][0]);

  for (int32_t type = 0; type < MODEL_BUILDING_ROWS; type++) {
    const int32_t* v = building_values[type];
    building_model[type] = building_model_row{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
  }
  for (int32_t level = 0; level < MODEL_HOUSE_ROWS; level++) {
    const int32_t* v = house_values[level];
    house_model[level] = house_model_row{v[0],  v[1],  v[2],  v[3],  v[4],  v[5],  v[6],  v[7],  v[8],  v[9],
                                         v[10], v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18], v[19]};
  }
  logWrite(" OK: model loaded");
  return 1;
}
