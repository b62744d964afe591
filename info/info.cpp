// info.cpp: the building information window (its state so far).
#include "info/info.h"

info_window_state info_window;
