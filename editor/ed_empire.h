// ed_empire.h: the empire map editor (window 21) and its city trade window (36): objects placed,
// moved, deleted and given their images, properties and trade; the empire's layout; saving.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

extern int32_t editor_empire_new_image; // image of the next object added, or of the selected one
extern int32_t editor_empire_route_id;  // route id a new route marker gets
extern int32_t empire_data_saved;       // 1 after saving, 0 after any change

constexpr int32_t ED_EMPIRE_BUTTONS = 6;
constexpr int32_t ED_EMPIRE_TYPE_BUTTONS = 8;
constexpr int32_t ED_EMPIRE_LAYOUT_BUTTONS = 3;
constexpr int32_t ED_EMPIRE_CITY_BUTTONS = 5;
constexpr int32_t ED_EMPIRE_SLOT_BUTTONS = 10;
constexpr int32_t ED_EMPIRE_GOODS_BUTTONS = 16; // eight sold, then eight bought
constexpr int32_t ED_EMPIRE_ARMY_BUTTONS = 2;
constexpr int32_t ED_EMPIRE_IMAGE_ARROWS = 5;
constexpr int32_t ED_EMPIRE_LAYOUT_ARROWS = 2;
constexpr int32_t ED_CITY_TRADE_BUTTONS = 15;
constexpr int32_t ED_OBJECT_TIMER = 10; // frames a changed city keeps its kind in the own-city check
extern const generic_button editor_empire_buttons[ED_EMPIRE_BUTTONS];
extern const generic_button editor_empire_type_buttons[ED_EMPIRE_TYPE_BUTTONS];
extern const generic_button editor_empire_layout_buttons[ED_EMPIRE_LAYOUT_BUTTONS];
extern const generic_button editor_empire_city_buttons[ED_EMPIRE_CITY_BUTTONS];
extern const generic_button editor_empire_slot_buttons[ED_EMPIRE_SLOT_BUTTONS];
extern const generic_button editor_empire_goods_buttons[ED_EMPIRE_GOODS_BUTTONS];
extern const generic_button editor_empire_army_buttons[ED_EMPIRE_ARMY_BUTTONS];
extern const generic_button editor_empire_number_button[1];
extern arrow_button editor_empire_image_arrows[ED_EMPIRE_IMAGE_ARROWS];
extern arrow_button editor_empire_layout_arrows[ED_EMPIRE_LAYOUT_ARROWS];
extern const generic_button editor_city_trade_buttons[ED_CITY_TRADE_BUTTONS];

// The tool strip: param1 1 add, 2 edit, 4 layout set the mode; 3 deletes the selected object;
// 8 closes the editor.
void edEmpireModeButton();
void edEmpireSave();             // writes the empire file; saved only when the write succeeded
void edEmpireChooseObjectKind(); // param1 kind 0..7 of the next object and its first image
void edEmpireImageArrow();       // param1 1 previous, 0 next, 2 image 0, 3 first, 4 last
void edEmpireStepEmpire();       // param1 1 the previous empire of the file, 0 the next
void edEmpireLayoutButton();     // param1 1 copy an empire, 2 the expansion year, 3 the switch
void edEmpireChooseCityKind();
void edEmpireChooseCityName();
void edEmpireEditRouteId();
void edEmpireOpenCityTrade();
void edEmpireEditTradeCost();
void edEmpireChooseCityItem();       // param1 slot 0..9 of an own city's goods
void edEmpireChooseSoldResource();   // param1 slot 0..7
void edEmpireChooseBoughtResource(); // param1 slot 0..7
void edEmpireEditPathNumber();
void edEmpireEditPathStep();
void edEmpireCycleTradeLevel(); // param1 good 1..15: its level + 1, 0 after 3

// The image the arrow of the parameter gives from the image `from`.
int32_t edEmpireImageStep(int32_t param, int32_t from);
// Places (drag_only 0) or drags (1) the object of the slot to the mouse while the left button
// is held or on its release inside the map view.
void edEmpirePlaceObject(int32_t slot, int drag_only);
// The object a right press at the mouse hits, nearest centre first: its slot + 1, or 0.
int32_t edEmpireFindObject(int32_t mouse_x, int32_t mouse_y);
// "UNSAVED DATA " while the empire has changes not written.
void edDrawUnsavedWarning();
void edEmpireDrawTools();
void edEmpireDrawPanel();
