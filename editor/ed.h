// ed.h: the scenario editor's state and the services other modules call.
#pragma once

#include <cstdint>

extern int32_t editor_mode;       // 1 while the editor runs
extern int32_t editor_side_panel;
extern int32_t editor_brush_size;
extern int32_t editor_tool_code;

// ---- ed.cpp ----
// In the editor's empire window with an object selected, moves it (direction 0, 2, 4, 6; step 1 or 8).
void edEmpireNudgeObject(int32_t direction, int32_t step);
