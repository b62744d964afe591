// form.cpp: the formation records.
#include "figures/form.h"

formation formations[FORMATION_COUNT];

void formDelete(int32_t id) {
  (void)id; // the formation passes come with the military
}
