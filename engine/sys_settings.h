// sys_settings.h: the settings record ("qz.inf") and the map and view state ("qzmap.inf").
#pragma once

#include <cstddef>
#include <cstdint>

// The 560-byte settings block, saved verbatim as "qz.inf". Little-endian on disk; the host is
// asserted little-endian where the record is copied whole.
#pragma pack(push, 1)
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
#pragma pack(pop)
static_assert(sizeof(settings_record) == 560);
static_assert(offsetof(settings_record, cd_drive) == 0x0a);
static_assert(offsetof(settings_record, resolution) == 0x10);
static_assert(offsetof(settings_record, player_name) == 0x1c);
static_assert(offsetof(settings_record, debug_grid) == 0x3c);
static_assert(offsetof(settings_record, last_advisor) == 0x4c);
static_assert(offsetof(settings_record, custom_play) == 0x64);
static_assert(offsetof(settings_record, city_sounds_on) == 0x68);
static_assert(offsetof(settings_record, effects_volume) == 0x6c);
static_assert(offsetof(settings_record, ram_mb) == 0x80);
static_assert(offsetof(settings_record, confirmed_resolution) == 0x8c);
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
static_assert(offsetof(map_view_state, map_start) == 32);
static_assert(offsetof(map_view_state, drag_over_ptr) == 44);

extern settings_record settings;
extern map_view_state map_view;
