// side_build.h: the build menus: their items, what the scenario, the career's tutorial and the
// city's resources let the player build now, the opening of a menu, the choice of a construction
// type and its requirement flags.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

constexpr int32_t BUILD_MENUS = 30;      // menus 1..30
constexpr int32_t BUILD_MENU_ITEMS = 30; // items per menu; a menu ends at its first entry not above 0
constexpr int32_t BUILD_MENU_ROW_HEIGHT = 24;
constexpr int32_t BUILD_MENU_ROWS_TOP = 110; // the first row stands this far below build_menu_y

// The menus' items by menu 1..30 (index menu - 1): building types, or the editor's tool numbers
// in menus 14 to 19 and 26.
extern const int32_t build_menu_items[BUILD_MENUS][BUILD_MENU_ITEMS];
// 1 where the menu offers the item now (by menu - 1 and item index).
extern int32_t build_availability[BUILD_MENUS][BUILD_MENU_ITEMS];
extern int32_t build_menu_current;      // the open menu; also the category of the current construction
extern int32_t build_menu_item_count;   // rows of the open menu (its available items)
extern int32_t build_menu_y;            // the open menu's top (the overlay menu's too)
extern const int32_t build_menu_y_by_count[BUILD_MENU_ITEMS + 1]; // the menu's top by its rows
extern int32_t last_build_choice_ms;    // now_ms at the last choice; the preview turns gatehouses and arches 1500 ms after it
extern const generic_button build_menu_item_buttons[BUILD_MENU_ITEMS]; // row k: (0, 24 k)-(256, 24 k + 20)

// ---- side_build.cpp ----

// 1 for the editor's menus, whose items are tool numbers.
int32_t sideIsEditorMenu(int32_t menu);
// Index of the next available item of menu (1..30) after index after (start with -1); -1 when
// there is none before the menu's end.
int32_t sideNextAvailableItem(int32_t menu, int32_t after);
// Available items of the menu up to its end.
int32_t sideCountAvailable(int32_t menu);
// Recomputes build_availability from the scenario's allowed buildings, the arches earned, the
// career's tutorial stage and what the city can produce or import.
void sideUpdateBuildAvailability();
// Every item of every menu offered (a new game, before its scenario starts).
void sideEnableAllBuildItems();
// Enables the category buttons (both panels) whose menu offers something, disables the rest.
void sideUpdateBuildButtons();

// Handler of a category button (button_param1 1..12): opens the build menu (window 6); the
// housing, clear land and road categories choose their only item at once.
void sideOpenBuildMenu();
// The mouse of the open menu's rows: a left press on row k chooses the k-th available item.
// Returns the chosen item's index + 1, or 0.
int32_t sideHandleBuildMenu();
// Handler of a row (button_param1 = item index + 1 of build_menu_current): a nested menu opens in
// place, an editor tool is taken, or the item's type becomes the construction (back to the city).
void sideSelectBuildItem();
// The choice of a construction type itself (also the city runner's): construction_type becomes
// the type, with its requirement flags and the free orientation of gatehouses and arches; no drag
// is under way.
void sideSelectBuildItem(int32_t type);
