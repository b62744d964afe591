// ed.cpp: the scenario editor's state (least forms: the editor itself is not built yet).
#include "editor/ed.h"

int32_t editor_mode;
int32_t editor_side_panel;
int32_t editor_brush_size;
int32_t editor_tool_code;

void edEmpireNudgeObject(int32_t, int32_t) {}
