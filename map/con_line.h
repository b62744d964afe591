// con_line.h: aqueduct, reservoir and bridge lines, and the orientation and road bits of
// gatehouses and arches.
#pragma once

#include <cstdint>

// Reservoir tool: the state of each end: 0 no reservoir there, 1 a new one, 2 an existing one,
// -1 blocked.
extern int32_t reservoir_start_state;
extern int32_t reservoir_end_state;
// The tiles just beyond the middle of each side of a reservoir, from its centre: N, E, S, W.
extern const int8_t reservoir_side_offsets[4][2];

// The crossing the preview last found. On the map a bridge is a row of water tiles with
// TERRAIN_ROAD and a bridge piece 1..15 in map_sprite; it has no building record.
constexpr int32_t BRIDGE_LENGTH_MAX = 41; // the longest crossing the search returns
extern int32_t bridge_start;     // grid offset where the search started
extern int32_t bridge_end;       // grid offset of the last water tile, 0 = no bridge
extern int32_t bridge_length;    // tiles of the crossing (the count reached when none was found)
extern int32_t bridge_step;      // grid offset step along the crossing: +162, -1, -162 or +1
extern int32_t bridge_direction; // map direction of the crossing: 4 S, 6 W, 0 N, 2 E
// The pieces of the crossing found last, tile by tile from its start (conBridgePieces).
extern uint8_t bridge_pieces[BRIDGE_LENGTH_MAX];
// 0 after the view was turned by +2, 1 after -2; set by the rotation buttons before the refresh.
extern int32_t rotation_last_step;

// Reservoirs centred on (x1, y1) and (x2, y2) joined by the shortest aqueduct; 1 success, 0
// failure. Leaves the cost in construction_cost.
int conReservoirs(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// 1 when the building on grid offset g is a reservoir whose top-left tile g is.
int mapIsReservoirOrigin(int32_t g);
// An aqueduct line from (x1, y1) to (x2, y2); 1 success, 0 failure. Leaves the cost in
// construction_cost.
int conAqueductLine(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Sets the bridge globals for a crossing starting at (x, y).
void conFindBridge(int32_t x, int32_t y);
// Fills bridge_pieces for the crossing found last, as a low (ship 0) or ship bridge seen from
// the current view orientation; all 0 when there is none.
void conBridgePieces(int32_t ship);
// Writes the bridge found from the release tile (x, y) and rebuilds the walker, land and water
// grids; on failure (no crossing, or a ship bridge under 5 tiles) bridge_length becomes 0.
void conBridgePlace(int32_t x, int32_t y, int32_t ship);
// From any tile of a bridge: marks the whole bridge (mark 1) or removes it (mark 0).
void conBridgeRemove(int32_t g, int32_t mark);
// Figures standing on the bridge of grid offset g; also clears the bridge's deletion marks.
int32_t conBridgeCountFigures(int32_t g);
// After a rotation of the view (by rotation_last_step): turns every bridge piece.
void mapRotateBridges();

// Orientation 1 (road along y) or 2 (road along x) that the roads fix for a gatehouse (2x2) or an
// arch (3x3) released on the tile (x, y) under the mouse; 0 when the roads fix none.
int32_t conGatehouseOrientation(int32_t x, int32_t y);
int32_t conArchOrientation(int32_t x, int32_t y);
// Road bits under and around a gatehouse (2x2) or an arch (3x3) whose top-left tile is (x, y),
// for its orientation 1 or 2.
void conGatehouseRoads(int32_t x, int32_t y, int32_t orientation);
void conArchRoads(int32_t x, int32_t y, int32_t orientation);
