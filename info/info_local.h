// info_local.h: the information window's own routines: the drawing steps every panel goes
// through, and the panels of each file.
#pragma once

#include <cstdint>

#include "engine/txt.h"
#include "info/info.h"

struct building;
struct figure;
struct formation;

constexpr uint16_t INFO_TEXT_COLOUR = 0x30E2; // every text of the window unless said otherwise
constexpr int32_t INFO_BOX_WIDTH = 464;       // 29 blocks
constexpr int32_t INFO_WRAP_WIDTH = 400;      // most word-wrapped texts

// ============================================================================
// Drawing steps (info.cpp): each draws and tells info_trace
// ============================================================================

void infoText(int32_t group, int32_t item, int32_t x, int32_t y, int32_t font, uint16_t colour = INFO_TEXT_COLOUR);
void infoTextCentred(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font);
void infoTextWrapped(int32_t group, int32_t item, int32_t x, int32_t y, int32_t width, int32_t font);
// The title: item 0 (or item) of the group, centred over the box at y + dy in the title font.
void infoTitle(int32_t group, int32_t item, int32_t dy);
void infoNumber(int32_t value, char prefix, const char* suffix, int32_t x, int32_t y, int32_t font);
void infoCount(int32_t group, int32_t item, int32_t count, int32_t x, int32_t y, int32_t font);
void infoImage(int32_t image, int32_t x, int32_t y);
// The first image of the group plus offset (nothing past the image table).
void infoGroupImage(int32_t group, int32_t offset, int32_t x, int32_t y);
// A line of pieces drawn one after another from (x, y) in one font: each piece starts where the
// last one's advance ended.
void infoLineStart(int32_t x, int32_t y, int32_t font);
void infoLineText(int32_t group, int32_t item, uint16_t colour = INFO_TEXT_COLOUR);
void infoLineNumber(int32_t value, char prefix, const char* suffix);
void infoLineCount(int32_t group, int32_t item, int32_t count);
void infoLineString(const char* text);
void infoLineSkip(int32_t pixels);
int32_t infoLineX(); // where the next piece starts
// A resource's icon (group 129 + r + its fish offset); nothing for r outside 1..17.
void infoResourceIcon(int32_t resource, int32_t x, int32_t y);
// The box: a panel of 29 x height_blocks at the window's corner.
void infoBox();
void infoInnerPanel(int32_t x, int32_t y, int32_t w, int32_t h);
// Plays the file on the speech stream when the opening's sound is still pending.
void infoPlaySound(const char* file);
// The record of a building id, a figure id or a formation id; an empty record for an id outside
// its table, so that a panel never reads outside one.
const building& infoBuilding(int32_t id);
const figure& infoFigure(int32_t id);
formation& infoFormation(int32_t id);

// ============================================================================
// Panels
// ============================================================================

// info_house.cpp
void infoDrawHouse();
void infoDrawVacantLot();
// info_terrain.cpp
void infoDrawTerrain();
// info_figure.cpp
void infoRenderPortraits();
void infoRenderPortrait(int32_t grid_offset, int32_t figure_id);
void infoDrawFigureList();
void infoDrawFigureDetails(int32_t figure_id);
// info_legion.cpp
void infoDrawLegion(int32_t formation_id);
void infoDrawLegionOrders(int32_t formation_id);
// info_storage.cpp: the panels of markets, granaries, warehouses, farms, raw-material sites and
// workshops; 1 when the type is one of theirs.
int32_t infoDrawStoragePanel(int32_t type);
// info_frame.cpp: the orders list's background in place of a granary's or warehouse's panel.
void infoDrawOrdersBackground();
