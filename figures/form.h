// form.h: formations: legions, invading armies and herds.
#pragma once

#include <cstdint>

// Deletes formation id (its standard and its record); nothing for id 0 or a free record.
void formDelete(int32_t id);
