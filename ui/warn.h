// warn.h: on-screen warnings and the placement advice.
#pragma once

#include <cstdint>

constexpr int WARNING_SLOT_COUNT = 5;
struct warning_slot {
  int32_t in_use;
  int32_t warning; // the warning number shown
};
extern warning_slot warning_slots[WARNING_SLOT_COUNT];
extern int32_t warning_posted; // 1 once a warning was shown

// Shows on-screen warning n in the first free slot (nothing when warnings are off or every slot
// is in use). The two further arguments are 0.
void warnShow(int32_t n, int32_t a, int32_t b);
// Clears all on-screen warnings.
void warnResetSlots();
// Draws the warnings in use and expires them after 15,000 ms; every frame.
void warnDrawAll();

// ---- placement advice (warn_advice.cpp) ----
// Called by the placement in this order; each shows at most its warnings and never stops the
// placement. Nothing runs in the editor; the checks marked so do nothing once a warning was
// shown during this placement. type is the construction type.
extern int32_t warn_road_access_shown; // times the missing-road advice was shown

void warnCheckHousing(int32_t type);          // skips after a warning; 18: enough housing stands empty
void warnCheckWorkers(int32_t type);          // skips; 17: the city lacks workers
void warnCheckGranary(int32_t type);          // skips; 19: no market works
void warnCheckTheatre(int32_t type);          // skips; 44: no actor colony works
void warnCheckAmphitheatre(int32_t type);     // skips; 45: no gladiator school works
void warnCheckColosseum(int32_t type);        // skips; 46: no lion house works
void warnCheckHippodrome(int32_t type);       // skips; 47: no chariot maker works
void warnCheckFortBarracks(int32_t type);     // skips; 42: no barracks works
void warnCheckBarracksWeapons(int32_t type);  // skips; 43: no weapons stored
void warnCheckTowerOnWall(int32_t type, int32_t x, int32_t y, int32_t size); // skips; 41
void warnCheckReservoirWater(int32_t type, int32_t x, int32_t y); // skips; 38: no reservoir reach
void warnCheckReservoir(int32_t type);        // skips; 40 or 39: a reservoir needs water
// Skip after a warning; a workshop without raw material: its warning, then one on its trade.
void warnCheckWeaponsWorkshop(int32_t type);
void warnCheckWineWorkshop(int32_t type);
void warnCheckOilWorkshop(int32_t type);
void warnCheckFurnitureWorkshop(int32_t type);
void warnCheckPotteryWorkshop(int32_t type);
// 11: no road touches the building (shown at most three times).
void warnCheckRoadAccess(int32_t type, int32_t x, int32_t y, int32_t size);
