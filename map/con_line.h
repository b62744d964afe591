// con_line.h: aqueduct, reservoir and bridge lines and the road bits of gatehouses and arches.
#pragma once

#include <cstdint>

// Road bits under and around a gatehouse (2x2) or an arch (3x3) whose top-left tile is (x, y),
// for its orientation 1 or 2.
void conGatehouseRoads(int32_t x, int32_t y, int32_t orientation);
void conArchRoads(int32_t x, int32_t y, int32_t orientation);
