// sys_settings.h: the settings record ("qz.inf") and the map and view state ("qzmap.inf").
#pragma once

#include <cstddef>
#include <cstdint>

// The 560-byte settings block, saved as "qz.inf" byte for byte. Little-endian on disk, read and
// written field by field (sysSettingsEncode, sysSettingsDecode). Every field lies at its natural
// alignment, so the record has no padding (the checks below pin each offset) and its fields can
// be bound to the globals named after them.
struct settings_record {
  int32_t colour_depth;          // +0x00 desktop bits per pixel x planes, 16 for more than 256 colours
  int32_t fullscreen;            // +0x04 1 full screen, 0 in a window
  uint8_t paused;                // +0x08 the game is paused (cleared at every start)
  uint8_t reserved_09;           // +0x09
  uint8_t cd_drive;              // +0x0a letter of the CD drive searched for missing media
  uint8_t effects_on;            // +0x0b
  uint8_t music_on;              // +0x0c streamed channel 0
  uint8_t speech_on;             // +0x0d streamed channel 1
  uint8_t reserved_0e[2];        // +0x0e
  int32_t resolution;            // +0x10 1 = 640x480, 2 = 800x600, 3 = 1024x768
  int32_t game_speed;            // +0x14 10..100 in steps of 10
  int32_t scroll_speed;          // +0x18 0..100 in steps of 10
  char player_name[32];          // +0x1c NUL-terminated
  int32_t debug_grid;            // +0x3c grid selector of the debug views
  uint8_t reserved_40[12];       // +0x40
  int32_t last_advisor;          // +0x4c advisor 1..12 opened last
  int32_t career_mission_id;     // +0x50 index of the mission inside a mission pack
  int32_t tooltip_level;         // +0x54 0 none, 1 overlay tooltips only, 2 all
  int32_t career_favour;         // +0x58 favour carried to the next mission
  int32_t career_savings;        // +0x5c personal savings carried to the next mission
  int32_t career_rank;           // +0x60 career rank and mission number 0..11
  int32_t custom_play;           // +0x64 0 career mission, 2 custom scenario
  uint8_t city_sounds_on;        // +0x68
  uint8_t warnings_on;           // +0x69
  uint8_t autosave_monthly;      // +0x6a write "last.sav" at every month end
  uint8_t options_item_flag;     // +0x6b selects the Options menu's fourth item text
  int32_t effects_volume;        // +0x6c 0..100
  int32_t music_volume;          // +0x70 0..100
  int32_t speech_volume;         // +0x74 0..100
  int32_t city_sounds_volume;    // +0x78 0..100
  int32_t reserved_7c;           // +0x7c written as 2 at start
  int32_t ram_mb;                // +0x80 memory in megabytes from the ini key "RAM"
  int32_t reserved_84;           // +0x84 written as 66 at start
  int32_t reserved_88;           // +0x88
  int32_t confirmed_resolution;  // +0x8c the last resolution the player kept
  int32_t reserved_90;           // +0x90
  int32_t career_mission_savings[100]; // +0x94 personal savings by career rank
  int32_t victory_video_toggle;  // +0x224 which victory video plays next
  int32_t difficulty;            // +0x228 0..4
  int32_t gods_enabled;          // +0x22c 0 = the gods never punish
};
static_assert(sizeof(settings_record) == 560);
static_assert(offsetof(settings_record, colour_depth) == 0x00);
static_assert(offsetof(settings_record, fullscreen) == 0x04);
static_assert(offsetof(settings_record, paused) == 0x08);
static_assert(offsetof(settings_record, reserved_09) == 0x09);
static_assert(offsetof(settings_record, cd_drive) == 0x0a);
static_assert(offsetof(settings_record, effects_on) == 0x0b);
static_assert(offsetof(settings_record, music_on) == 0x0c);
static_assert(offsetof(settings_record, speech_on) == 0x0d);
static_assert(offsetof(settings_record, reserved_0e) == 0x0e);
static_assert(offsetof(settings_record, resolution) == 0x10);
static_assert(offsetof(settings_record, game_speed) == 0x14);
static_assert(offsetof(settings_record, scroll_speed) == 0x18);
static_assert(offsetof(settings_record, player_name) == 0x1c);
static_assert(offsetof(settings_record, debug_grid) == 0x3c);
static_assert(offsetof(settings_record, reserved_40) == 0x40);
static_assert(offsetof(settings_record, last_advisor) == 0x4c);
static_assert(offsetof(settings_record, career_mission_id) == 0x50);
static_assert(offsetof(settings_record, tooltip_level) == 0x54);
static_assert(offsetof(settings_record, career_favour) == 0x58);
static_assert(offsetof(settings_record, career_savings) == 0x5c);
static_assert(offsetof(settings_record, career_rank) == 0x60);
static_assert(offsetof(settings_record, custom_play) == 0x64);
static_assert(offsetof(settings_record, city_sounds_on) == 0x68);
static_assert(offsetof(settings_record, warnings_on) == 0x69);
static_assert(offsetof(settings_record, autosave_monthly) == 0x6a);
static_assert(offsetof(settings_record, options_item_flag) == 0x6b);
static_assert(offsetof(settings_record, effects_volume) == 0x6c);
static_assert(offsetof(settings_record, music_volume) == 0x70);
static_assert(offsetof(settings_record, speech_volume) == 0x74);
static_assert(offsetof(settings_record, city_sounds_volume) == 0x78);
static_assert(offsetof(settings_record, reserved_7c) == 0x7c);
static_assert(offsetof(settings_record, ram_mb) == 0x80);
static_assert(offsetof(settings_record, reserved_84) == 0x84);
static_assert(offsetof(settings_record, reserved_88) == 0x88);
static_assert(offsetof(settings_record, confirmed_resolution) == 0x8c);
static_assert(offsetof(settings_record, reserved_90) == 0x90);
static_assert(offsetof(settings_record, career_mission_savings) == 0x94);
static_assert(offsetof(settings_record, victory_video_toggle) == 0x224);
static_assert(offsetof(settings_record, difficulty) == 0x228);
static_assert(offsetof(settings_record, gods_enabled) == 0x22c);

// Twelve 32-bit values of the map geometry and the view, saved verbatim as "qzmap.inf".
struct map_view_state {
  int32_t map_template;  // +0  template map number of the editor's template tool
  int32_t camera_x;      // +4  view position x
  int32_t camera_y;      // +8  view position y
  int32_t over_ptr;      // +12 grid offset of the tile under the mouse, 0 none
  int32_t over_x;        // +16
  int32_t over_y;        // +20
  int32_t map_width;     // +24 playable width in tiles
  int32_t map_height;    // +28 playable height in tiles
  int32_t map_start;     // +32 grid offset of the first playable tile
  int32_t map_row_skip;  // +36 offset step from a row's last playable tile to the next row's first
  int32_t map_rotation;  // +40 view rotation 0, 2, 4 or 6
  int32_t drag_over_ptr; // +44 the last over_ptr seen while dragging a construction
};
static_assert(sizeof(map_view_state) == 48);
static_assert(offsetof(map_view_state, map_template) == 0);
static_assert(offsetof(map_view_state, camera_x) == 4);
static_assert(offsetof(map_view_state, camera_y) == 8);
static_assert(offsetof(map_view_state, over_ptr) == 12);
static_assert(offsetof(map_view_state, over_x) == 16);
static_assert(offsetof(map_view_state, over_y) == 20);
static_assert(offsetof(map_view_state, map_width) == 24);
static_assert(offsetof(map_view_state, map_height) == 28);
static_assert(offsetof(map_view_state, map_start) == 32);
static_assert(offsetof(map_view_state, map_row_skip) == 36);
static_assert(offsetof(map_view_state, map_rotation) == 40);
static_assert(offsetof(map_view_state, drag_over_ptr) == 44);

constexpr int SETTINGS_FILE_SIZE = 560; // "qz.inf"
constexpr int MAP_VIEW_FILE_SIZE = 48;  // "qzmap.inf"
constexpr int SETTINGS_INI_MAX = 20000; // bytes of "Vorlan3.ini" read
constexpr int SETTINGS_LOW_MEMORY_MB = 23; // ram_mb at or below this selects the low-memory defaults

extern settings_record settings;
extern map_view_state map_view;
extern char last_save_name[64]; // name last used in the saved-game dialog

// Fields of the settings record that other modules use as globals of their own.
inline int32_t& career_mission_id = settings.career_mission_id;
inline int32_t& career_favour = settings.career_favour;
inline int32_t& career_savings = settings.career_savings;
inline int32_t& career_rank = settings.career_rank;
inline int32_t& game_type = settings.custom_play;
inline int32_t (&career_mission_savings)[100] = settings.career_mission_savings;
inline int32_t& difficulty = settings.difficulty;
inline uint8_t& autosave_monthly = settings.autosave_monthly;
inline int32_t& gods_enabled = settings.gods_enabled;

// ---- sys_settings.cpp ----

// Fills settings at start: defaults, "Vorlan3.ini", the resolution rule, the career reset,
// "qz.inf", the ini again, pause off. Always 1.
int sysSettingsInit();
// Applies the keys "RAM" and "CDDrive" of "Vorlan3.ini" (working directory only) to settings.
// 1 when the file was read, else 0 with the line "Err:Could not read pellox.ini".
int sysReadIni();
// Copies the default player, saved-game and map names from game text group 9 (items 5, 6, 7).
void sysDefaultNames();
// The defaults of the settings record before any file is read (career values cleared).
void sysSettingsDefaults(settings_record* out);

// Little-endian images of the two records, field by field.
void sysSettingsEncode(const settings_record* in, uint8_t out[SETTINGS_FILE_SIZE]);
void sysSettingsDecode(const uint8_t in[SETTINGS_FILE_SIZE], settings_record* out);
void sysMapViewEncode(const map_view_state* in, uint8_t out[MAP_VIEW_FILE_SIZE]);
void sysMapViewDecode(const uint8_t in[MAP_VIEW_FILE_SIZE], map_view_state* out);

// Reads "qz.inf" over settings (a shorter file overrides only the bytes it holds, a longer one
// is cut at the record); values that index a table are checked and fall back, each with a log
// line, to what settings held before. 1 when the file was read.
int sysReadSettingsFile();
// Reads "qzmap.inf" over map_view (as above): a map geometry that is no map size class, or a
// camera, tile or rotation outside what the game keeps, falls back with a log line to what
// map_view held before. 1 when the file was read. Called by the graphics loading.
int sysReadMapViewFile();
// Writes "qz.inf" and "qzmap.inf" whole (each through a temporary name and a rename).
void sysWriteSettingsFiles();
