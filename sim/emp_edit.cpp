// emp_edit.cpp: the empire view's scrolling, the city pictures by kind, and the editor's routines
// on the objects and on the editable empire file.
#include "sim/emp.h"

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/log.h"

#include <cstring>
#include <memory>

// Scrolls the empire map within its limits, gives city objects their pictures, and loads, edits
// and saves the empire being worked on. The routines share empire_objects, empire_headers and
// empire_index, which names the block of the custom file that the working objects belong to.
// Selecting reads a block into a scratch buffer, checks it, copies it over the working objects and
// saves. The object routines change memory only, so their edits reach the file with the next
// empSave.
constexpr int32_t EMP_SCROLL_STEP = 20;
constexpr int32_t EMP_FRAME = 16;       // the frame around the map view
constexpr int32_t EMP_LOWER_PANEL = 120;

// ============================================================================
// Scrolling
// ============================================================================

void empScroll(int32_t direction) {
  // Directions run clockwise from 0, straight up: 2 is right, 4 down, 6 left, and the odd ones are
  // diagonals. Direction 3 adds 20 to both coordinates. A value outside 0..7 moves nothing but
  // still clamps.
  static const int8_t steps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  if (direction >= 0 && direction < 8) {
    empire_scroll_x += EMP_SCROLL_STEP * steps[direction][0];
    empire_scroll_y += EMP_SCROLL_STEP * steps[direction][1];
  }
  empClampScroll();
}

void empClampScroll() {
  int32_t max_x = EMP_MAP_WIDTH + 2 * EMP_FRAME - screen_width - 1;
  // Vertically the lower panel is counted in place of a second frame.
  int32_t max_y = EMP_MAP_HEIGHT + EMP_FRAME + EMP_LOWER_PANEL - screen_height - 1;
  if (empire_scroll_x > max_x)
    empire_scroll_x = max_x;
  // Zero is tested after the maximum because max_x goes negative when the screen is wider than the
  // framed map; the scroll then ends at 0. The same order holds for y.
  if (empire_scroll_x < 0)
    empire_scroll_x = 0;
  if (empire_scroll_y > max_y)
    empire_scroll_y = max_y;
  if (empire_scroll_y < 0)
    empire_scroll_y = 0;
}

// ============================================================================
// City pictures
// ============================================================================

// The image group of a city's picture by its city kind.
static int32_t empCityImageGroup(int32_t city_kind) {
  switch (city_kind) {
  case EMPIRE_CITY_OURS: return 174;
  case EMPIRE_CITY_TRADE: return 175;
  case EMPIRE_CITY_NO_TRADE:
  case EMPIRE_CITY_VANISHES: return 223;
  default: return 176;
  }
}

void empSetCityImages() {
  for (empire_object& o : empire_objects) {
    if (!o.in_use || o.kind != EMPIRE_OBJECT_CITY)
      continue;
    int32_t image = image_groups[empCityImageGroup(o.city_kind)];
    o.image_id = static_cast<int16_t>(image);
    // An image number of 0 or past the table leaves the old width and height, so images is never
    // read outside its range.
    if (image > 0 && image < IMAGE_COUNT) {
      o.width = images[image].width;
      o.height = images[image].height;
    }
  }
}

// ============================================================================
// The editable file
// ============================================================================

namespace {
// The layout of the custom file: all headers first, then one block of objects per empire.
// empSelect finds a block by arithmetic on this layout, so the two must change together.
struct emp_file {
  empire_header headers[EMP_EMPIRES];
  empire_object objects[EMP_EMPIRES][EMP_OBJECTS];
};
static_assert(sizeof(emp_file) == EMP_FILE_SIZE);
} // namespace

// Copies empire n of the file into the slot of empire_index, which itself does not change. The
// header comes from empire_headers in memory; only the objects are read from the file.
void empSelect(int32_t n) {
  if (n < 0 || n >= EMP_EMPIRES || empire_index < 0 || empire_index >= EMP_EMPIRES)
    return;
  // The block goes into a scratch buffer first, so a short read or a failed check leaves the
  // working objects as they were. Being static, the buffer stays off the stack but is shared by
  // all calls.
  static empire_object objects[EMP_OBJECTS];
  // For n = 2 this skips the header table and two whole blocks.
  int64_t offset = EMP_HEADER_SIZE + (int64_t)EMP_BLOCK_SIZE * n;
  if (fileReadPart(EMP_FILE_CUSTOM, objects, sizeof(objects), offset) != (int64_t)sizeof(objects)) {
    logWrite("ERR:Empire not found in ", EMP_FILE_CUSTOM, n + 1);
    return;
  }
  if (!empCheckEmpire(&empire_headers[n], objects))
    return;
  empire_headers[empire_index] = empire_headers[n];
  std::memcpy(empire_objects, objects, sizeof(objects));
  // Runs between the copy and the save, so it works on the new objects and its changes are written
  // to the file too.
  empRebaseImages();
  empSave();
}

int empSave() {
  if (empire_index < 0 || empire_index >= EMP_EMPIRES)
    return 0;
  // The other empires of the file stay as they are; a missing or cut file starts from nothing.
  auto file = std::make_unique<emp_file>();
  size_t length = 0;
  // A cut file may have filled part of the buffer, so the buffer is zeroed again.
  if (!fileReadAll(EMP_FILE_CUSTOM, file.get(), sizeof(*file), &length) || length != sizeof(*file))
    std::memset(file.get(), 0, sizeof(*file));
  // All headers are taken from memory, but only the object block of empire_index is replaced.
  std::memcpy(file->headers, empire_headers, sizeof(empire_headers));
  std::memcpy(file->objects[empire_index], empire_objects, sizeof(empire_objects));
  if (!fileWriteAll(EMP_FILE_CUSTOM, file.get(), sizeof(*file))) {
    logWrite("ERR:Could not write the empire file ", EMP_FILE_CUSTOM);
    return 0;
  }
  return 1;
}

// ============================================================================
// Objects
// ============================================================================

static int empObjectIndexOk(int32_t n) { return n >= 0 && n < EMP_OBJECTS; }

// Keeps the used objects in one unbroken run. With 0..5 in use, deleting 2 moves 3, 4 and 5 to 2,
// 3 and 4 and clears 5. Later objects change their index, so an index noted before the call may
// then mean another object.
void empDeleteObject(int32_t n) {
  if (!empObjectIndexOk(n) || !empire_objects[n].in_use)
    return;
  std::memset(&empire_objects[n], 0, sizeof(empire_object));
  for (int32_t i = n; i + 1 < EMP_OBJECTS && empire_objects[i + 1].in_use; i++) {
    empire_objects[i] = empire_objects[i + 1];
    std::memset(&empire_objects[i + 1], 0, sizeof(empire_object));
  }
}

void empCountObjects() {
  int32_t count = 0;
  while (count < EMP_OBJECTS - 1 && empire_objects[count].in_use > 1)
    count++;
  empire_object_count = count;
}

void empClearObjectTrade(int32_t n) {
  if (!empObjectIndexOk(n))
    return;
  std::memset(empire_objects[n].sells, 0, sizeof(empire_objects[n].sells));
  std::memset(empire_objects[n].buys, 0, sizeof(empire_objects[n].buys));
}

// Moves the nonzero entries of a list to its front, in order.
template <size_t N> static void empCompact(uint8_t (&list)[N]) {
  // Works in place: kept never runs ahead of i, so no entry is overwritten before it is read. {0,
  // 4, 0, 7} becomes {4, 7, 0, 0}.
  size_t kept = 0;
  for (size_t i = 0; i < N; i++)
    if (list[i])
      list[kept++] = list[i];
  while (kept < N)
    list[kept++] = 0;
}

void empCompactResourceLists(int32_t n) {
  if (!empObjectIndexOk(n))
    return;
  empCompact(empire_objects[n].sells);
  empCompact(empire_objects[n].buys);
}

// The first city in table order with the marker's route gives it its index and name. Without such
// a city the marker keeps its old link.
void empLinkRouteCity(int32_t n) {
  if (!empObjectIndexOk(n))
    return;
  empire_object& marker = empire_objects[n];
  for (int32_t i = 0; i < EMP_OBJECTS; i++) {
    const empire_object& o = empire_objects[i];
    if (o.in_use && o.kind == EMPIRE_OBJECT_CITY && o.route_id == marker.route_id) {
      marker.linked_object = static_cast<uint8_t>(i);
      marker.name_id = o.name_id;
      return;
    }
  }
}

// Relies on linked_object, so links must be set before this runs; a link past the table leaves the
// flag alone.
void empCopyRouteOpenFlags() {
  for (empire_object& o : empire_objects)
    if (o.in_use && (o.kind == EMPIRE_OBJECT_LAND_ROUTE || o.kind == EMPIRE_OBJECT_SEA_ROUTE) &&
        o.linked_object < EMP_OBJECTS)
      o.trade_open = empire_objects[o.linked_object].trade_open;
}

void empCheckOwnCity() {
  int32_t own = 0;
  for (empire_object& o : empire_objects) {
    if (!o.in_use)
      continue;
    // Counted down before the test below, so a timer of 1 already counts as run out in this call.
    if (o.timer > 0)
      o.timer--;
    if (o.kind == EMPIRE_OBJECT_CITY && o.city_kind == EMPIRE_CITY_OURS)
      own++;
  }
  if (empire_index >= 0 && empire_index < EMP_EMPIRES)
    empire_headers[empire_index].own_city_flag = 1;
  if (own == 1)
    return;
  // Reached with no own city, when nothing matches, or with several. Those whose timer has run out
  // lose the role and their trade lists; one with time left keeps both. With timers 0 and 3 on
  // entry, the first is demoted and the second stays with 2.
  for (int32_t i = 0; i < EMP_OBJECTS; i++) {
    empire_object& o = empire_objects[i];
    if (o.in_use && o.kind == EMPIRE_OBJECT_CITY && o.city_kind == EMPIRE_CITY_OURS && o.timer == 0) {
      o.city_kind = EMPIRE_CITY_NONE;
      empClearObjectTrade(i);
    }
  }
}

// Position (0, 0) or image 0 counts as not set, and either one replaces all three expanded values
// with the ordinary ones.
void empFillExpandedDefaults() {
  for (empire_object& o : empire_objects) {
    if (!o.in_use) {
      o.expanded_x = 0;
      o.expanded_y = 0;
    } else if ((o.expanded_x == 0 && o.expanded_y == 0) || o.expanded_image_id == 0) {
      o.expanded_x = o.x;
      o.expanded_y = o.y;
      o.expanded_image_id = o.image_id;
    }
  }
}
