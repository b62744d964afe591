// amb.cpp: ambient city sounds (least form: silent).
#include "view/amb.h"

void ambUpdate() {}
