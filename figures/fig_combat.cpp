// fig_combat.cpp: melee, missiles and deaths (least form: nobody fights yet, missiles stand).
#include "figures/fig_local.h"

void figArrowAct() {}
void figJavelinAct() {}
void figBoltAct() {}
void figSpearAct() {}

void figMeleeEngage(int32_t attacker, int32_t first) {
  (void)attacker;
  (void)first;
}

void figMeleeFight(int32_t id) { (void)id; }
void figDyingStep(int32_t id) { (void)id; }
