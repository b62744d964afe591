// map_road.h: the weekly road jobs: the labelling of the road networks, the buildings' road
// access and distance from the entry, and the repair that keeps the entry and exit connected.
#pragma once

#include <cstdint>

constexpr int32_t MAP_ROAD_NETWORKS_LISTED = 10;  // the largest networks kept in the city record
constexpr int32_t MAP_ROAD_NETWORK_LABELS = 255;  // labels a road tile's byte can hold (0 is none)
constexpr int32_t MAP_ROAD_REPAIR_TRIES = 15;     // repairs of the entry-exit connection per week

// Tick 7 and after loading: labels every road network in map_road_network (ids in discovery
// order, row by row) and lists the ten largest in the played city's record. When there are
// more networks than a byte holds, the 254 largest keep labels of their own (1..254 by size)
// and every smaller one shares label 255; the list then names the labels.
void mapLabelRoadNetworks();
// Labels the network joined to the road tile at the grid offset with the id (the labelling pass
// of mapLabelRoadNetworks); returns the number of tiles labelled.
int32_t mapFloodRoadNetwork(int32_t grid_offset, int32_t id);

// Tick 21 and after loading: the walker flood from the city's entry, every building's road
// access and distance from the entry, the houses that lost contact with it, and the check that
// the exit is still reachable (opening walls and aqueducts in the way when it is not).
void mapUpdateRoadAccess();
// The last resort of the entry-exit repair: the most recently created building standing is
// destroyed into rubble.
void mapDestroyNewestBuilding();
