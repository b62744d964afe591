// form.cpp: the formation records.
#include "figures/form.h"

void formDelete(int32_t id) {
  (void)id; // no formation records exist yet
}
