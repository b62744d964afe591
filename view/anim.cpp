// anim.cpp: the animation timers (least form: nothing animates yet).
#include "view/anim.h"

void animTimersUpdate() {}
