// emp.cpp: reading the empire files.
#include "sim/emp.h"

#include "engine/file.h"
#include "engine/log.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the empire blocks are read whole");

empire_header empire_headers[EMP_EMPIRES];
empire_object empire_objects[EMP_OBJECTS];
empire_city empire_cities[EMPIRE_CITY_COUNT];
int32_t empire_index;
int32_t empire_scroll_x;
int32_t empire_scroll_y;

void empLoad(int32_t file_flag) {
  const char* name = file_flag ? EMP_FILE_CUSTOM : EMP_FILE_CAREER;
  std::memset(empire_objects, 0, sizeof(empire_objects));
  if (empire_index < 0 || empire_index >= EMP_EMPIRES) {
    logWrite("ERR:Empire index out of range ", name, empire_index + 1);
    return;
  }
  static empire_header header[EMP_EMPIRES];
  static empire_object objects[EMP_OBJECTS];
  int64_t got = fileReadPart(name, header, sizeof(header), 0);
  if (got == 0)
    return; // no empire file: no trade cities
  int64_t offset = EMP_HEADER_SIZE + (int64_t)EMP_BLOCK_SIZE * empire_index;
  int64_t got_objects = got == (int64_t)sizeof(header) ? fileReadPart(name, objects, sizeof(objects), offset) : 0;
  if (got != (int64_t)sizeof(header) || got_objects != (int64_t)sizeof(objects)) {
    logWrite("ERR:Empire file too short ", name);
    return;
  }
  std::memcpy(empire_headers, header, sizeof(header));
  std::memcpy(empire_objects, objects, sizeof(objects));
}

void empTakeHeaderScroll() {
  if (empire_index < 0 || empire_index >= EMP_EMPIRES)
    return;
  empire_scroll_x = empire_headers[empire_index].scroll_x;
  empire_scroll_y = empire_headers[empire_index].scroll_y;
}
