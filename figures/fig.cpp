// fig.cpp: the figure table (the behaviours come with the figures).
#include "figures/fig.h"

figure figures[FIGURE_COUNT];
