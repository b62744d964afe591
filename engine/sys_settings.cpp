// sys_settings.cpp: the settings record, "Vorlan3.ini", "qz.inf", "qzmap.inf" and the default names.
#include "engine/sys_settings.h"

#include <cstdlib>
#include <cstring>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/txt.h"
#include "map/map.h"
#include "platform/plat.h"
#include "sim/career.h"
#include "sim/scn.h"
#include "ui/ui_input.h"
#include "view/view.h"

// Keeps the player's settings and the map view in two global records and moves them to and from
// small binary files. Loading starts from an image of the live record, lays the file's bytes over
// it, decodes into a temporary, checks that against the live values and only then replaces the
// live record. sysSettingsInit layers the sources for the settings, each later one overriding the
// earlier: built-in defaults, the ini, rules for memory and screen width, the saved file and the
// ini once more. The map view is not part of that start sequence and has its own read call.
settings_record settings;
// All zero at program start, which mapViewGeometryOk accepts as the state before a map is set up.
map_view_state map_view;
char last_save_name[64];

// ============================================================================
// Little-endian field images
// ============================================================================

static void putI32(uint8_t* p, int32_t v) {
  // Shifting the unsigned form keeps negative values exact: -2 is stored as FE FF FF FF.
  uint32_t u = static_cast<uint32_t>(v);
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u >> 16);
  p[3] = static_cast<uint8_t>(u >> 24);
}

// Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
static int32_t getI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// One table drives both directions: each row names a field by offset, width and count.
struct settings_field {
  uint16_t offset; // +offset in the record and in the file (the same by the layout checks)
  uint8_t width;   // 1 or 4 bytes per element
  uint16_t count;  // elements
};

#define SF(field, width, count) {offsetof(settings_record, field), width, count}
// Rows must stand in offset order and include the reserved fields, or the cover check below stops
// the build. A new field needs its row here as well as its place in the record.
static constexpr settings_field settings_fields[] = {
    SF(colour_depth, 4, 1),        SF(fullscreen, 4, 1),         SF(paused, 1, 1),
    SF(reserved_09, 1, 1),         SF(cd_drive, 1, 1),           SF(effects_on, 1, 1),
    SF(music_on, 1, 1),            SF(speech_on, 1, 1),          SF(reserved_0e, 1, 2),
    SF(resolution, 4, 1),          SF(game_speed, 4, 1),         SF(scroll_speed, 4, 1),
    SF(player_name, 1, 32),        SF(debug_grid, 4, 1),         SF(reserved_40, 1, 12),
    SF(last_advisor, 4, 1),        SF(career_mission_id, 4, 1),  SF(tooltip_level, 4, 1),
    SF(career_favour, 4, 1),       SF(career_savings, 4, 1),     SF(career_rank, 4, 1),
    SF(custom_play, 4, 1),         SF(city_sounds_on, 1, 1),     SF(warnings_on, 1, 1),
    SF(autosave_monthly, 1, 1),    SF(options_item_flag, 1, 1),  SF(effects_volume, 4, 1),
    SF(music_volume, 4, 1),        SF(speech_volume, 4, 1),      SF(city_sounds_volume, 4, 1),
    SF(reserved_7c, 4, 1),         SF(ram_mb, 4, 1),             SF(reserved_84, 4, 1),
    SF(reserved_88, 4, 1),         SF(confirmed_resolution, 4, 1), SF(reserved_90, 4, 1),
    SF(career_mission_savings, 4, 100), SF(victory_video_toggle, 4, 1), SF(difficulty, 4, 1),
    SF(gods_enabled, 4, 1),
};
#undef SF

// The rows cover the record exactly once, in order.
static constexpr int settingsFieldsCover() {
  // at is the offset where the next row has to begin. colour_depth covers 0 to 3, so fullscreen
  // must start at 4; a gap, an overlap or a swapped pair gives -1, and a missing last row gives a
  // total below 560.
  int at = 0;
  for (const settings_field& f : settings_fields) {
    if (f.offset != at)
      return -1;
    at += f.width * f.count;
  }
  return at;
}
static_assert(settingsFieldsCover() == SETTINGS_FILE_SIZE, "settings_fields must tile the record");

// Because the rows tile the record, all 560 bytes of out are written and none keeps an old value.
void sysSettingsEncode(const settings_record* in, uint8_t out[SETTINGS_FILE_SIZE]) {
  const uint8_t* base = reinterpret_cast<const uint8_t*>(in);
  for (const settings_field& f : settings_fields) {
    for (int i = 0; i < f.count; i++) {
      // Element i of a field, at the same place in record and file: career_mission_savings[2] lies
      // at 0x94 + 2 * 4 = 0x9c.
      int at = f.offset + i * f.width;
      if (f.width == 1) {
        out[at] = base[at];
      } else {
        int32_t v;
        // memcpy moves the value in the machine's own byte order without reading an int32_t
        // through a byte pointer; putI32 then fixes the order for the file.
        std::memcpy(&v, base + at, 4);
        putI32(out + at, v);
      }
    }
  }
}

// The inverse of sysSettingsEncode. It takes any bit pattern as it comes, so data from a file
// still has to pass settingsValidate.
void sysSettingsDecode(const uint8_t in[SETTINGS_FILE_SIZE], settings_record* out) {
  uint8_t* base = reinterpret_cast<uint8_t*>(out);
  for (const settings_field& f : settings_fields) {
    for (int i = 0; i < f.count; i++) {
      int at = f.offset + i * f.width;
      if (f.width == 1) {
        base[at] = in[at];
      } else {
        int32_t v = getI32(in + at);
        std::memcpy(base + at, &v, 4);
      }
    }
  }
}

void sysMapViewEncode(const map_view_state* in, uint8_t out[MAP_VIEW_FILE_SIZE]) {
  // The position in this list is the file layout: value i goes to byte 4 * i. The pointer list in
  // sysMapViewDecode must keep the same order.
  const int32_t values[12] = {in->map_template, in->camera_x,  in->camera_y,   in->over_ptr,
                              in->over_x,       in->over_y,    in->map_width,  in->map_height,
                              in->map_start,    in->map_row_skip, in->map_rotation, in->drag_over_ptr};
  for (int i = 0; i < 12; i++)
    putI32(out + 4 * i, values[i]);
}

void sysMapViewDecode(const uint8_t in[MAP_VIEW_FILE_SIZE], map_view_state* out) {
  int32_t* fields[12] = {&out->map_template, &out->camera_x,     &out->camera_y,     &out->over_ptr,
                         &out->over_x,       &out->over_y,       &out->map_width,    &out->map_height,
                         &out->map_start,    &out->map_row_skip, &out->map_rotation, &out->drag_over_ptr};
  for (int i = 0; i < 12; i++)
    *fields[i] = getI32(in + 4 * i);
}

// ============================================================================
// Defaults and the ini file
// ============================================================================

void sysSettingsDefaults(settings_record* s) {
  // Fields not set below stay 0, among them the career values, the player name and the pause flag.
  std::memset(s, 0, sizeof *s);
  s->colour_depth = 16;
  s->fullscreen = 1;
  s->cd_drive = 'D';
  s->effects_on = 1;
  s->music_on = 1;
  s->speech_on = 1;
  s->resolution = 2;
  s->game_speed = 90;
  s->scroll_speed = 70;
  s->last_advisor = 1;
  s->tooltip_level = 2;
  s->city_sounds_on = 1;
  s->warnings_on = 1;
  s->effects_volume = 100;
  s->music_volume = 80;
  s->speech_volume = 100;
  s->city_sounds_volume = 100;
  s->reserved_7c = 2;
  // Below SETTINGS_LOW_MEMORY_MB, so sysSettingsInit picks the low-memory values unless the ini
  // supplies a larger figure.
  s->ram_mb = 15;
  s->reserved_84 = 66;
  s->confirmed_resolution = 2;
  s->difficulty = 3;
  s->gods_enabled = 1;
}

// Index just past the first '=' at or after from; the key's rule: p + q with q 1-based, 0 none.
static size_t iniValueIndex(const char* text, size_t length, const char* key) {
  size_t key_length = std::strlen(key);
  size_t p = 0;
  // Adding on the left keeps memcmp inside the text and, with a key longer than the text, avoids
  // an unsigned subtraction that would wrap. The match is case-sensitive.
  for (size_t i = 0; i + key_length <= length; i++) {
    if (std::memcmp(text + i, key, key_length) == 0) {
      p = i;
      break;
    }
  }
  size_t q = 0;
  for (size_t i = p; i < length; i++) {
    if (text[i] == '=') {
      // Counted from p and 1-based, so p + q lands on the character after the '='. In "A=1", a
      // newline and "RAM=64", the key is at 4 and its '=' at 7, so q is 4 and the result 8, the
      // '6'.
      q = i - p + 1;
      break;
    }
  }
  return p + q;
}

// atoi's reading (leading blanks, optional sign, digits), saturating instead of overflowing.
static int32_t iniParseInt(const char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f')
    s++;
  bool negative = false;
  if (*s == '+' || *s == '-')
    negative = *s++ == '-';
  int64_t v = 0;
  while (*s >= '0' && *s <= '9') {
    v = v * 10 + (*s++ - '0');
    // Held one above INT32_MAX so that a minus sign can still reach INT32_MIN, and so that more
    // digits cannot overflow the 64-bit value. "3000000000" ends as 2147483647 and "-3000000000"
    // as -2147483648.
    if (v > INT32_MAX)
      v = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative)
    v = -v;
  if (v > INT32_MAX)
    v = INT32_MAX;
  return static_cast<int32_t>(v);
}

int sysReadIni() {
  // One byte more than is read, so the text always ends in a NUL.
  char* buffer = static_cast<char*>(std::calloc(SETTINGS_INI_MAX + 1, 1));
  if (!buffer)
    return 0;
  int64_t length = fileReadPart("Vorlan3.ini", buffer, SETTINGS_INI_MAX, 0);
  // An empty file counts as a failed read; settings is left untouched in both cases.
  if (length <= 0) {
    logWrite("Err:Could not read pellox.ini");
    std::free(buffer);
    return 0;
  }
  size_t n = static_cast<size_t>(length);
  size_t at = iniValueIndex(buffer, n, "RAM");
  if (at > 0)
    settings.ram_mb = iniParseInt(buffer + at);
  at = iniValueIndex(buffer, n, "CDDrive");
  // Takes the single character right after the '=', so "CDDrive=E:" gives 'E'.
  if (at > 0)
    settings.cd_drive = static_cast<uint8_t>(buffer[at]);
  std::free(buffer);
  return 1;
}

// ============================================================================
// The settings files
// ============================================================================

// A value read from "qz.inf" outside its range falls back to the value held before the file.
static void settingsCheckRange(int32_t* value, int32_t before, int32_t low, int32_t high, const char* name) {
  // Both bounds are inclusive. An effects_volume of 101 goes back to the value held before, while
  // 0 and 100 pass.
  if (*value < low || *value > high) {
    logWrite("ERR:qz.inf value out of range, kept the default of ", name);
    *value = before;
  }
}

// Checks every value of a freshly read record against the record held before the file.
static void settingsValidate(settings_record* s, const settings_record* before) {
  // Each field is judged alone, so one bad value falls back without discarding the rest of the
  // file.
  settingsCheckRange(&s->fullscreen, before->fullscreen, 0, 1, "fullscreen");
  settingsCheckRange(&s->resolution, before->resolution, 1, 3, "resolution");
  settingsCheckRange(&s->confirmed_resolution, before->confirmed_resolution, 1, 3, "confirmed_resolution");
  settingsCheckRange(&s->game_speed, before->game_speed, 10, 100, "game_speed");
  settingsCheckRange(&s->scroll_speed, before->scroll_speed, 0, 100, "scroll_speed");
  settingsCheckRange(&s->last_advisor, before->last_advisor, 1, 12, "last_advisor");
  settingsCheckRange(&s->career_mission_id, before->career_mission_id, 0, 99, "career_mission_id");
  settingsCheckRange(&s->tooltip_level, before->tooltip_level, 0, 2, "tooltip_level");
  settingsCheckRange(&s->career_rank, before->career_rank, 0, 11, "career_rank");
  settingsCheckRange(&s->custom_play, before->custom_play, 0, 2, "custom_play");
  settingsCheckRange(&s->effects_volume, before->effects_volume, 0, 100, "effects_volume");
  settingsCheckRange(&s->music_volume, before->music_volume, 0, 100, "music_volume");
  settingsCheckRange(&s->speech_volume, before->speech_volume, 0, 100, "speech_volume");
  settingsCheckRange(&s->city_sounds_volume, before->city_sounds_volume, 0, 100, "city_sounds_volume");
  settingsCheckRange(&s->difficulty, before->difficulty, 0, 4, "difficulty");
  // The career values go into saved games, whose load checks them the same way.
  settingsCheckRange(&s->career_favour, before->career_favour, 0, 100, "career_favour");
  // With INT32_MAX as the upper bound, only negative sums are turned down.
  settingsCheckRange(&s->career_savings, before->career_savings, 0, INT32_MAX, "career_savings");
  for (int i = 0; i < 100; i++)
    settingsCheckRange(&s->career_mission_savings[i], before->career_mission_savings[i], 0, INT32_MAX,
                       "career_mission_savings");
  uint8_t drive = s->cd_drive;
  if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z'))) {
    logWrite("ERR:qz.inf value out of range, kept the default of ", "cd_drive");
    s->cd_drive = before->cd_drive;
  }
  // The file can fill all 32 bytes, so the last is forced to NUL; a name keeps at most 31
  // characters.
  s->player_name[sizeof s->player_name - 1] = 0;
}

int sysReadSettingsFile() {
  uint8_t bytes[SETTINGS_FILE_SIZE];
  // Filling the buffer with the current settings first is what lets a short file work: one of 100
  // bytes leaves everything from custom_play (0x64) on as it was.
  sysSettingsEncode(&settings, bytes);
  size_t length = 0;
  if (!fileReadOver("qz.inf", bytes, sizeof bytes, &length))
    return 0;
  // Decoded into a separate record because settingsValidate needs the old values, still in
  // settings, to fall back on.
  settings_record read;
  sysSettingsDecode(bytes, &read);
  settingsValidate(&read, &settings);
  settings = read;
  return 1;
}

// A value read from "qzmap.inf" outside what the game keeps falls back to the value held
// before the file, with one line.
static void mapViewCheckRange(int32_t* value, int32_t before, int32_t low, int32_t high, const char* name) {
  if (*value < low || *value > high) {
    logWrite("ERR:qzmap.inf value out of range, kept the default of ", name);
    *value = before;
  }
}

// The map geometry is that of a map size class, or all 0 before any map was set up.
static int mapViewGeometryOk(const map_view_state* v) {
  if (v->map_width == 0 && v->map_height == 0 && v->map_start == 0 && v->map_row_skip == 0)
    return 1;
  int size_class = scnSizeClassOfSide(v->map_width);
  // A negative class must be caught before it is used as an index below. Maps are square, so
  // height has to equal width.
  if (size_class < 0 || v->map_height != v->map_width)
    return 0;
  const scenario_size& z = scenario_size_table[size_class];
  // Start and row skip follow from the size class, so a pair that differs from the table row would
  // walk the wrong grid cells.
  return v->map_start == z.start && v->map_row_skip == z.row_skip;
}

// The four geometry fields depend on each other and are therefore restored together; replacing
// only the bad one could mix two map sizes. The remaining fields are checked one by one.
static void mapViewValidate(map_view_state* v, const map_view_state* before) {
  if (!mapViewGeometryOk(v)) {
    logWrite("ERR:qzmap.inf value out of range, kept the default of ", "map size");
    v->map_width = before->map_width;
    v->map_height = before->map_height;
    v->map_start = before->map_start;
    v->map_row_skip = before->map_row_skip;
  }
  // The upper bound is inclusive, hence the - 1 on each grid size here and below.
  mapViewCheckRange(&v->camera_x, before->camera_x, 0, VIEW_GRID_COLUMNS - 1, "camera_x");
  mapViewCheckRange(&v->camera_y, before->camera_y, 0, VIEW_GRID_ROWS - 1, "camera_y");
  mapViewCheckRange(&v->over_ptr, before->over_ptr, 0, MAP_GRID_CELLS - 1, "over_ptr");
  mapViewCheckRange(&v->over_x, before->over_x, 0, MAP_GRID_SIZE - 1, "over_x");
  mapViewCheckRange(&v->over_y, before->over_y, 0, MAP_GRID_SIZE - 1, "over_y");
  mapViewCheckRange(&v->drag_over_ptr, before->drag_over_ptr, 0, MAP_GRID_CELLS - 1, "drag_over_ptr");
  // Only the four even steps are views; a plain 0..6 range check would let odd values through.
  if (v->map_rotation != 0 && v->map_rotation != 2 && v->map_rotation != 4 && v->map_rotation != 6) {
    logWrite("ERR:qzmap.inf value out of range, kept the default of ", "map_rotation");
    v->map_rotation = before->map_rotation;
  }
}

// Takes the same path as sysReadSettingsFile: current image, file bytes on top, decode, check,
// then replace map_view in one assignment.
int sysReadMapViewFile() {
  uint8_t bytes[MAP_VIEW_FILE_SIZE];
  sysMapViewEncode(&map_view, bytes);
  size_t length = 0;
  if (!fileReadOver("qzmap.inf", bytes, sizeof bytes, &length))
    return 0;
  map_view_state read;
  sysMapViewDecode(bytes, &read);
  mapViewValidate(&read, &map_view);
  map_view = read;
  return 1;
}

// Saves the live records as they stand. That includes the pause flag, which sysSettingsInit clears
// again at the next start.
void sysWriteSettingsFiles() {
  uint8_t bytes[SETTINGS_FILE_SIZE];
  sysSettingsEncode(&settings, bytes);
  fileWriteAll("qz.inf", bytes, sizeof bytes);
  uint8_t view[MAP_VIEW_FILE_SIZE];
  sysMapViewEncode(&map_view, view);
  fileWriteAll("qzmap.inf", view, sizeof view);
}

int sysSettingsInit() {
  sysSettingsDefaults(&settings);
  // This first pass supplies ram_mb for the memory rule just below.
  sysReadIni();
  if (settings.ram_mb <= SETTINGS_LOW_MEMORY_MB) {
    settings.game_speed = 100;
    settings.scroll_speed = 100;
    settings.resolution = 1;
  }
  int32_t screen_w = 0, screen_h = 0;
  platScreenSize(&screen_w, &screen_h);
  // Under 800 pixels wide selects 1 and 800 to 1023 selects 2; from 1024 up, the choice made so
  // far stands.
  if (screen_w < 800)
    settings.resolution = 1;
  else if (screen_w < 1024)
    settings.resolution = 2;
  // Gives both fields the same start value, which is also the fallback if "qz.inf" holds a
  // resolution out of range.
  settings.confirmed_resolution = settings.resolution;
  // Has to come before "qz.inf" is read, or the reset would wipe out the career values loaded from
  // it.
  careerReset();
  settings.last_advisor = 1;
  sysReadSettingsFile();
  // "qz.inf" also carries ram_mb and cd_drive, so the ini is applied again to let its keys win
  // over the saved copies. The memory rule above is not run again.
  sysReadIni();
  // The saved file may have been written while paused.
  settings.paused = 0;
  return 1;
}

// ============================================================================
// Default names
// ============================================================================

// Copies text into a buffer of capacity bytes, cut to fit and NUL-terminated.
static void copyCut(char* out, size_t capacity, const char* text) {
  // A null text is treated as empty. capacity must be at least 1, since capacity - 1 would wrap at
  // 0. With 32 bytes, a text of 40 characters is cut to 31 plus the NUL.
  size_t n = text ? std::strlen(text) : 0;
  if (n >= capacity)
    n = capacity - 1;
  // Skips memcpy when there is nothing to copy, because text may then be null.
  if (n)
    std::memcpy(out, text, n);
  out[n] = 0;
}

// Each txtGet leaves its string in text_current, so it has to be copied out before the next call.
// The player name is overwritten unconditionally: a call after sysSettingsInit replaces the name
// loaded from "qz.inf".
void sysDefaultNames() {
  txtGet(9, 5);
  copyCut(settings.player_name, sizeof settings.player_name, text_current);
  txtGet(9, 6);
  copyCut(text_field_save_name, sizeof text_field_save_name, text_current);
  copyCut(last_save_name, sizeof last_save_name, text_current);
  txtGet(9, 7);
  copyCut(text_field_map_name, sizeof text_field_map_name, text_current);
}
