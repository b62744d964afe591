// fig.h: the figure table's services the engine's tick calls.
#pragma once

// ---- fig.cpp ----
void figUpdateAll(); // runs every live figure's behaviour once per tick
