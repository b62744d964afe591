// store.cpp: the storage settings.
#include "sim/store.h"

storage_setting storage_settings[STORAGE_SETTING_COUNT];
