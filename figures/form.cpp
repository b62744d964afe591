// form.cpp: formations (the table so far; the formation passes come with the military).
#include "figures/form.h"

formation formations[FORMATION_COUNT];
