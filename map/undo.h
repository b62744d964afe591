// undo.h: the one-step construction undo.
#pragma once

// ---- undo.cpp ----
void undoTick(); // counts the undo window down, once per tick
