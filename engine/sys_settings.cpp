// sys_settings.cpp: the settings record and the map and view state.
#include "engine/sys_settings.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the settings files are copied whole");

settings_record settings;
map_view_state map_view;
