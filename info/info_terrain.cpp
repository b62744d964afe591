// info_terrain.cpp: the panels of a tile without a building the window describes: gardens,
// walls, aqueducts, empty plazas and rubble have their own; every other kind shares one that
// names the terrain, or shows the walkers found on and around the tile.
#include "figures/fig.h"
#include "figures/speech.h"
#include "info/info.h"
#include "info/info_local.h"

static int32_t X() { return info_window.x; }
static int32_t Y() { return info_window.y; }
static int32_t B() { return 16 * info_window.height_blocks; }

static void infoTerrainText(int32_t group, int32_t item, int32_t k) {
  infoTextWrapped(group, item, X() + 32, Y() + B() - k, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

// Help topic, sound, box and the title of a panel of its own.
static void infoTerrainStart(const char* wav, int32_t help, int32_t group) {
  info_window.help_topic = help;
  infoPlaySound(wav);
  infoBox();
  infoTitle(group, 0, 10);
}

static void infoDrawGarden() {
  infoTerrainStart("wavs\\park.wav", 80, 79);
  infoTerrainText(79, 1, 158);
}

static void infoDrawWall() {
  infoTerrainStart("wavs\\wall.wav", 85, 139);
  infoTerrainText(139, 1, 158);
}

static void infoDrawAqueduct() {
  infoTerrainStart("wavs\\aquaduct.wav", 60, 141);
  infoTerrainText(141, info_window.aqueduct_water ? 1 : 2, 128);
}

static void infoDrawPlaza() {
  infoTerrainStart("wavs\\plaza.wav", 80, 137);
  infoRenderPortraits();
  infoDrawFigureList();
  infoTerrainText(137, 1, 113);
}

static void infoDrawRubble() {
  infoTerrainStart("wavs\\ruin.wav", 0, 140);
  infoText(41, info_window.rubble_type, X() + 32, Y() + B() - 173, FONT_SMALL_PLAIN);
  infoTerrainText(140, 1, 143);
}

// The shared panel: the walkers found, or the terrain's name and description.
static void infoDrawTerrainShared(int32_t kind) {
  const int found = info_window.figure_count > 0;
  if (info_sound_pending == 1) {
    if (found) {
      info_sound_pending = 0;
      speechPlayForFigure();
    } else {
      infoPlaySound("wavs\\empty_land.wav");
    }
  }
  const int32_t sel = info_window.selected_figure;
  const int32_t shown = sel >= 0 && sel < INFO_FIGURES_MAX ? info_window.figure_ids[sel] : 0;
  if (found && shown != 0)
    info_window.help_topic = infoFigure(shown).type < FIGURE_WRECK ? 42 : 330;
  infoRenderPortraits();
  infoBox();
  if (!found)
    infoTitle(70, kind + 10, 10);
  if (kind != INFO_TERRAIN_ROAD && kind != INFO_TERRAIN_PLAZA)
    infoTextWrapped(70, kind + 25, X() + 36, Y() + B() - 113, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
  infoDrawFigureList();
}

void infoDrawTerrain() {
  const int32_t kind = info_window.terrain_kind;
  switch (kind) {
  case INFO_TERRAIN_ROAD: info_window.help_topic = 57; break;
  case INFO_TERRAIN_AQUEDUCT: info_window.help_topic = 60; break;
  case INFO_TERRAIN_WALL: info_window.help_topic = 85; break;
  case INFO_TERRAIN_BRIDGE: info_window.help_topic = 58; break;
  default: info_window.help_topic = 0; break;
  }
  switch (kind) {
  case INFO_TERRAIN_GARDEN: infoDrawGarden(); return;
  case INFO_TERRAIN_WALL: infoDrawWall(); return;
  case INFO_TERRAIN_AQUEDUCT: infoDrawAqueduct(); return;
  case INFO_TERRAIN_RUBBLE: infoDrawRubble(); return;
  case INFO_TERRAIN_PLAZA:
    if (info_window.figure_count < 1) {
      infoDrawPlaza();
      return;
    }
    break;
  default: break;
  }
  infoDrawTerrainShared(kind);
}
