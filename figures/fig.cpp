// fig.cpp: the figure table (least form: there are no figures yet).
#include "figures/fig.h"

void figUpdateAll() {}
