// map_terrain.cpp: the tile pattern tables, the matcher, the neighbour masks and the neighbour
// queries of the terrain image routines.
#include "map/map_terrain.h"

#include <iterator>

#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"
#include "engine/sys_settings.h"

// ============================================================================
// Pattern tables
// ============================================================================
//
// Rules per neighbour N NE E SE S SW W NW, then the image offsets for view orientations 0, 2, 4,
// 6, the shape code, the variant count, the variant counter and a zero byte. A shape seen from a
// view turned by a quarter uses the offset of the same shape turned back by a quarter, so every
// family of four (or two) rows shares one list of pictures, each showing the shape as it appears
// on screen at orientation 0. Map north lies toward the top right of the screen at orientation 0.
//
// The shore, wall and paved road tables each split the 256 neighbour masks into 47 disjoint
// shapes: an orthogonal neighbour always matters, a diagonal only where both orthogonals beside it
// differ from it in kind. Their last row is never reached.

// Neighbours that are land (not water) around a water tile; group 5. Offsets: 0..5 open water
// (six frames), 6..7 channels, 8..23 banks and 24..39 bends (four pictures each), 40..43 bends
// with the far corner land, 44..47 inlets, 48..49 opposite land corners, 50..53 one land corner,
// 54..57 two land corners, 58..61 three, 62 four, 63..74 banks with far corners, 79 a pond.
terrain_pattern pattern_shore[PATTERN_SHORE_COUNT] = {
    {{1, 2, 1, 2, 1, 2, 1, 2}, {79, 79, 79, 79}, 0, 1, 0, 0}, //  0 pond: land on all four sides
    {{1, 2, 1, 2, 0, 2, 1, 2}, {44, 47, 46, 45}, 0, 1, 0, 0}, //  1 inlet open to the S
    {{1, 2, 1, 2, 1, 2, 0, 2}, {45, 44, 47, 46}, 0, 1, 0, 0}, //  2 inlet open to the W
    {{0, 2, 1, 2, 1, 2, 1, 2}, {46, 45, 44, 47}, 0, 1, 0, 0}, //  3 inlet open to the N
    {{1, 2, 0, 2, 1, 2, 1, 2}, {47, 46, 45, 44}, 0, 1, 0, 0}, //  4 inlet open to the E
    {{1, 2, 0, 2, 1, 2, 0, 2}, { 6,  7,  6,  7}, 0, 1, 0, 0}, //  5 channel between banks N+S
    {{0, 2, 1, 2, 0, 2, 1, 2}, { 7,  6,  7,  6}, 0, 1, 0, 0}, //  6 channel between banks E+W
    {{1, 2, 1, 2, 0, 0, 0, 2}, {24, 36, 32, 28}, 0, 4, 0, 0}, //  7 bend, land N+E
    {{0, 2, 1, 2, 1, 2, 0, 0}, {28, 24, 36, 32}, 0, 4, 0, 0}, //  8 bend, land E+S
    {{0, 0, 0, 2, 1, 2, 1, 2}, {32, 28, 24, 36}, 0, 4, 0, 0}, //  9 bend, land S+W
    {{1, 2, 0, 0, 0, 2, 1, 2}, {36, 32, 28, 24}, 0, 4, 0, 0}, // 10 bend, land W+N
    {{1, 2, 1, 2, 0, 1, 0, 2}, {40, 43, 42, 41}, 0, 1, 0, 0}, // 11 bend with the far corner land, N+E
    {{0, 2, 1, 2, 1, 2, 0, 1}, {41, 40, 43, 42}, 0, 1, 0, 0}, // 12 bend with the far corner land, E+S
    {{0, 1, 0, 2, 1, 2, 1, 2}, {42, 41, 40, 43}, 0, 1, 0, 0}, // 13 bend with the far corner land, S+W
    {{1, 2, 0, 1, 0, 2, 1, 2}, {43, 42, 41, 40}, 0, 1, 0, 0}, // 14 bend with the far corner land, W+N
    {{1, 2, 0, 0, 0, 0, 0, 2}, { 8, 20, 16, 12}, 0, 4, 0, 0}, // 15 bank, land N
    {{0, 2, 1, 2, 0, 0, 0, 0}, {12,  8, 20, 16}, 0, 4, 0, 0}, // 16 bank, land E
    {{0, 0, 0, 2, 1, 2, 0, 0}, {16, 12,  8, 20}, 0, 4, 0, 0}, // 17 bank, land S
    {{0, 0, 0, 0, 0, 2, 1, 2}, {20, 16, 12,  8}, 0, 4, 0, 0}, // 18 bank, land W
    {{1, 2, 0, 1, 0, 0, 0, 2}, {63, 66, 65, 64}, 0, 1, 0, 0}, // 19 bank and the right far corner, land N
    {{0, 2, 1, 2, 0, 1, 0, 0}, {64, 63, 66, 65}, 0, 1, 0, 0}, // 20 bank and the right far corner, land E
    {{0, 0, 0, 2, 1, 2, 0, 1}, {65, 64, 63, 66}, 0, 1, 0, 0}, // 21 bank and the right far corner, land S
    {{0, 1, 0, 0, 0, 2, 1, 2}, {66, 65, 64, 63}, 0, 1, 0, 0}, // 22 bank and the right far corner, land W
    {{1, 2, 0, 0, 0, 1, 0, 2}, {67, 70, 69, 68}, 0, 1, 0, 0}, // 23 bank and the left far corner, land N
    {{0, 2, 1, 2, 0, 0, 0, 1}, {68, 67, 70, 69}, 0, 1, 0, 0}, // 24 bank and the left far corner, land E
    {{0, 1, 0, 2, 1, 2, 0, 0}, {69, 68, 67, 70}, 0, 1, 0, 0}, // 25 bank and the left far corner, land S
    {{0, 0, 0, 1, 0, 2, 1, 2}, {70, 69, 68, 67}, 0, 1, 0, 0}, // 26 bank and the left far corner, land W
    {{1, 2, 0, 1, 0, 1, 0, 2}, {71, 74, 73, 72}, 0, 1, 0, 0}, // 27 bank and both far corners, land N
    {{0, 2, 1, 2, 0, 1, 0, 1}, {72, 71, 74, 73}, 0, 1, 0, 0}, // 28 bank and both far corners, land E
    {{0, 1, 0, 2, 1, 2, 0, 1}, {73, 72, 71, 74}, 0, 1, 0, 0}, // 29 bank and both far corners, land S
    {{0, 1, 0, 1, 0, 2, 1, 2}, {74, 73, 72, 71}, 0, 1, 0, 0}, // 30 bank and both far corners, land W
    {{0, 1, 0, 1, 0, 1, 0, 1}, {62, 62, 62, 62}, 0, 1, 0, 0}, // 31 land at the four corners only
    {{0, 1, 0, 0, 0, 0, 0, 0}, {50, 53, 52, 51}, 0, 1, 0, 0}, // 32 one corner of land, NE
    {{0, 0, 0, 1, 0, 0, 0, 0}, {51, 50, 53, 52}, 0, 1, 0, 0}, // 33 one corner of land, SE
    {{0, 0, 0, 0, 0, 1, 0, 0}, {52, 51, 50, 53}, 0, 1, 0, 0}, // 34 one corner of land, SW
    {{0, 0, 0, 0, 0, 0, 0, 1}, {53, 52, 51, 50}, 0, 1, 0, 0}, // 35 one corner of land, NW
    {{0, 1, 0, 1, 0, 0, 0, 0}, {54, 57, 56, 55}, 0, 1, 0, 0}, // 36 two corners of land, NE+SE
    {{0, 0, 0, 1, 0, 1, 0, 0}, {55, 54, 57, 56}, 0, 1, 0, 0}, // 37 two corners of land, SE+SW
    {{0, 0, 0, 0, 0, 1, 0, 1}, {56, 55, 54, 57}, 0, 1, 0, 0}, // 38 two corners of land, SW+NW
    {{0, 1, 0, 0, 0, 0, 0, 1}, {57, 56, 55, 54}, 0, 1, 0, 0}, // 39 two corners of land, NW+NE
    {{0, 1, 0, 0, 0, 1, 0, 0}, {48, 49, 48, 49}, 0, 1, 0, 0}, // 40 opposite corners of land, NE+SW
    {{0, 0, 0, 1, 0, 0, 0, 1}, {49, 48, 49, 48}, 0, 1, 0, 0}, // 41 opposite corners of land, SE+NW
    {{0, 1, 0, 1, 0, 1, 0, 0}, {58, 61, 60, 59}, 0, 1, 0, 0}, // 42 three corners of land, water at NW
    {{0, 0, 0, 1, 0, 1, 0, 1}, {59, 58, 61, 60}, 0, 1, 0, 0}, // 43 three corners of land, water at NE
    {{0, 1, 0, 0, 0, 1, 0, 1}, {60, 59, 58, 61}, 0, 1, 0, 0}, // 44 three corners of land, water at SE
    {{0, 1, 0, 1, 0, 0, 0, 1}, {61, 60, 59, 58}, 0, 1, 0, 0}, // 45 three corners of land, water at SW
    {{0, 0, 0, 0, 0, 0, 0, 0}, { 0,  0,  0,  0}, 0, 6, 0, 0}, // 46 open water
    {{2, 2, 2, 2, 2, 2, 2, 2}, { 0,  0,  0,  0}, 0, 6, 0, 0}, // 47 never reached
};

// Neighbours that hold no wall around a wall tile; group 24. Offsets: 0 inside a thick wall,
// 1..4, 6..9, 11, 13, 14, 17..20 inside with open corners, 5, 10, 15, 16 ends, 12, 22, 27, 28 thin
// corners, 21, 23..25 solid corners, 26 a post, 29, 30, 33 ends against a gatehouse (chosen by
// mapWallEndImage), 31, 32 straight runs, 34..49 faces.
terrain_pattern pattern_wall[PATTERN_WALL_COUNT] = {
    {{1, 2, 1, 2, 1, 2, 1, 2}, {26, 26, 26, 26}, 0, 1, 0, 0}, //  0 post: no wall beside it
    {{1, 2, 1, 2, 0, 2, 1, 2}, {10,  5, 16, 15}, 0, 1, 0, 0}, //  1 end, wall continues S
    {{1, 2, 1, 2, 1, 2, 0, 2}, {15, 10,  5, 16}, 0, 1, 0, 0}, //  2 end, wall continues W
    {{0, 2, 1, 2, 1, 2, 1, 2}, {16, 15, 10,  5}, 0, 1, 0, 0}, //  3 end, wall continues N
    {{1, 2, 0, 2, 1, 2, 1, 2}, { 5, 16, 15, 10}, 0, 1, 0, 0}, //  4 end, wall continues E
    {{0, 2, 1, 2, 0, 2, 1, 2}, {31, 32, 31, 32}, 0, 1, 0, 0}, //  5 straight run N-S
    {{1, 2, 0, 2, 1, 2, 0, 2}, {32, 31, 32, 31}, 0, 1, 0, 0}, //  6 straight run E-W
    {{0, 1, 0, 2, 1, 2, 1, 2}, {27, 12, 28, 22}, 0, 1, 0, 0}, //  7 thin corner, wall N+E
    {{1, 2, 0, 1, 0, 2, 1, 2}, {22, 27, 12, 28}, 0, 1, 0, 0}, //  8 thin corner, wall E+S
    {{1, 2, 1, 2, 0, 1, 0, 2}, {28, 22, 27, 12}, 0, 1, 0, 0}, //  9 thin corner, wall S+W
    {{0, 2, 1, 2, 1, 2, 0, 1}, {12, 28, 22, 27}, 0, 1, 0, 0}, // 10 thin corner, wall W+N
    {{0, 0, 0, 2, 1, 2, 1, 2}, {21, 25, 24, 23}, 0, 1, 0, 0}, // 11 solid corner, wall N+E
    {{1, 2, 0, 0, 0, 2, 1, 2}, {23, 21, 25, 24}, 0, 1, 0, 0}, // 12 solid corner, wall E+S
    {{1, 2, 1, 2, 0, 0, 0, 2}, {24, 23, 21, 25}, 0, 1, 0, 0}, // 13 solid corner, wall S+W
    {{0, 2, 1, 2, 1, 2, 0, 0}, {25, 24, 23, 21}, 0, 1, 0, 0}, // 14 solid corner, wall W+N
    {{1, 2, 0, 0, 0, 0, 0, 2}, {34, 37, 36, 35}, 0, 1, 0, 0}, // 15 face open to the N
    {{0, 2, 1, 2, 0, 0, 0, 0}, {35, 34, 37, 36}, 0, 1, 0, 0}, // 16 face open to the E
    {{0, 0, 0, 2, 1, 2, 0, 0}, {36, 35, 34, 37}, 0, 1, 0, 0}, // 17 face open to the S
    {{0, 0, 0, 0, 0, 2, 1, 2}, {37, 36, 35, 34}, 0, 1, 0, 0}, // 18 face open to the W
    {{1, 2, 0, 1, 0, 0, 0, 2}, {38, 41, 40, 39}, 0, 1, 0, 0}, // 19 face and the right back corner open, to the N
    {{0, 2, 1, 2, 0, 1, 0, 0}, {39, 38, 41, 40}, 0, 1, 0, 0}, // 20 face and the right back corner open, to the E
    {{0, 0, 0, 2, 1, 2, 0, 1}, {40, 39, 38, 41}, 0, 1, 0, 0}, // 21 face and the right back corner open, to the S
    {{0, 1, 0, 0, 0, 2, 1, 2}, {41, 40, 39, 38}, 0, 1, 0, 0}, // 22 face and the right back corner open, to the W
    {{1, 2, 0, 0, 0, 1, 0, 2}, {42, 45, 44, 43}, 0, 1, 0, 0}, // 23 face and the left back corner open, to the N
    {{0, 2, 1, 2, 0, 0, 0, 1}, {43, 42, 45, 44}, 0, 1, 0, 0}, // 24 face and the left back corner open, to the E
    {{0, 1, 0, 2, 1, 2, 0, 0}, {44, 43, 42, 45}, 0, 1, 0, 0}, // 25 face and the left back corner open, to the S
    {{0, 0, 0, 1, 0, 2, 1, 2}, {45, 44, 43, 42}, 0, 1, 0, 0}, // 26 face and the left back corner open, to the W
    {{1, 2, 0, 1, 0, 1, 0, 2}, {46, 49, 48, 47}, 0, 1, 0, 0}, // 27 face and both back corners open, to the N
    {{0, 2, 1, 2, 0, 1, 0, 1}, {47, 46, 49, 48}, 0, 1, 0, 0}, // 28 face and both back corners open, to the E
    {{0, 1, 0, 2, 1, 2, 0, 1}, {48, 47, 46, 49}, 0, 1, 0, 0}, // 29 face and both back corners open, to the S
    {{0, 1, 0, 1, 0, 2, 1, 2}, {49, 48, 47, 46}, 0, 1, 0, 0}, // 30 face and both back corners open, to the W
    {{0, 1, 0, 0, 0, 0, 0, 0}, { 1,  4,  3,  2}, 0, 1, 0, 0}, // 31 inside, open corner NE
    {{0, 0, 0, 1, 0, 0, 0, 0}, { 2,  1,  4,  3}, 0, 1, 0, 0}, // 32 inside, open corner SE
    {{0, 0, 0, 0, 0, 1, 0, 0}, { 3,  2,  1,  4}, 0, 1, 0, 0}, // 33 inside, open corner SW
    {{0, 0, 0, 0, 0, 0, 0, 1}, { 4,  3,  2,  1}, 0, 1, 0, 0}, // 34 inside, open corner NW
    {{0, 1, 0, 1, 0, 0, 0, 0}, { 6,  9,  8,  7}, 0, 1, 0, 0}, // 35 inside, open corners NE+SE
    {{0, 0, 0, 1, 0, 1, 0, 0}, { 7,  6,  9,  8}, 0, 1, 0, 0}, // 36 inside, open corners SE+SW
    {{0, 0, 0, 0, 0, 1, 0, 1}, { 8,  7,  6,  9}, 0, 1, 0, 0}, // 37 inside, open corners SW+NW
    {{0, 1, 0, 0, 0, 0, 0, 1}, { 9,  8,  7,  6}, 0, 1, 0, 0}, // 38 inside, open corners NW+NE
    {{0, 1, 0, 0, 0, 1, 0, 0}, {11, 13, 11, 13}, 0, 1, 0, 0}, // 39 inside, open corners NE+SW
    {{0, 0, 0, 1, 0, 0, 0, 1}, {13, 11, 13, 11}, 0, 1, 0, 0}, // 40 inside, open corners SE+NW
    {{0, 1, 0, 1, 0, 1, 0, 0}, {17, 20, 19, 18}, 0, 1, 0, 0}, // 41 inside, three open corners, closed NW
    {{0, 0, 0, 1, 0, 1, 0, 1}, {18, 17, 20, 19}, 0, 1, 0, 0}, // 42 inside, three open corners, closed NE
    {{0, 1, 0, 0, 0, 1, 0, 1}, {19, 18, 17, 20}, 0, 1, 0, 0}, // 43 inside, three open corners, closed SE
    {{0, 1, 0, 1, 0, 0, 0, 1}, {20, 19, 18, 17}, 0, 1, 0, 0}, // 44 inside, three open corners, closed SW
    {{0, 1, 0, 1, 0, 1, 0, 1}, {14, 14, 14, 14}, 0, 1, 0, 0}, // 45 inside, four open corners
    {{0, 0, 0, 0, 0, 0, 0, 0}, { 0,  0,  0,  0}, 0, 1, 0, 0}, // 46 inside a thick wall
    {{2, 2, 2, 2, 2, 2, 2, 2}, { 0,  0,  0,  0}, 0, 1, 0, 0}, // 47 never reached
};

// Road neighbours of a paved road; group 112. Offsets 0..17 as the plain road pieces (0, 1
// straight, 4..7 bends, 8..11 ends, 12 a lone piece, 13..16 junctions, 17 a crossing); 18..21
// bends, 22..33 junctions and 34..47 crossings paved across the corners between their arms; 48
// paved all around.
terrain_pattern pattern_paved_road[PATTERN_PAVED_ROAD_COUNT] = {
    {{1, 0, 1, 0, 1, 0, 1, 0}, {17, 17, 17, 17}, 0, 1, 0, 0}, //  0 crossing
    {{1, 2, 0, 2, 0, 2, 0, 2}, { 8, 11, 10,  9}, 0, 1, 0, 0}, //  1 end, road leads N
    {{0, 2, 1, 2, 0, 2, 0, 2}, { 9,  8, 11, 10}, 0, 1, 0, 0}, //  2 end, road leads E
    {{0, 2, 0, 2, 1, 2, 0, 2}, {10,  9,  8, 11}, 0, 1, 0, 0}, //  3 end, road leads S
    {{0, 2, 0, 2, 0, 2, 1, 2}, {11, 10,  9,  8}, 0, 1, 0, 0}, //  4 end, road leads W
    {{1, 2, 0, 2, 1, 2, 0, 2}, { 0,  1,  0,  1}, 0, 1, 0, 0}, //  5 straight N-S
    {{0, 2, 1, 2, 0, 2, 1, 2}, { 1,  0,  1,  0}, 0, 1, 0, 0}, //  6 straight E-W
    {{1, 0, 1, 2, 0, 2, 0, 2}, { 4,  7,  6,  5}, 0, 1, 0, 0}, //  7 bend N+E
    {{0, 2, 1, 0, 1, 2, 0, 2}, { 5,  4,  7,  6}, 0, 1, 0, 0}, //  8 bend E+S
    {{0, 2, 0, 2, 1, 0, 1, 2}, { 6,  5,  4,  7}, 0, 1, 0, 0}, //  9 bend S+W
    {{1, 2, 0, 2, 0, 2, 1, 0}, { 7,  6,  5,  4}, 0, 1, 0, 0}, // 10 bend W+N
    {{1, 1, 1, 2, 0, 2, 0, 2}, {18, 21, 20, 19}, 0, 1, 0, 0}, // 11 bend paved across the corner N+E
    {{0, 2, 1, 1, 1, 2, 0, 2}, {19, 18, 21, 20}, 0, 1, 0, 0}, // 12 bend paved across the corner E+S
    {{0, 2, 0, 2, 1, 1, 1, 2}, {20, 19, 18, 21}, 0, 1, 0, 0}, // 13 bend paved across the corner S+W
    {{1, 2, 0, 2, 0, 2, 1, 1}, {21, 20, 19, 18}, 0, 1, 0, 0}, // 14 bend paved across the corner W+N
    {{0, 2, 1, 0, 1, 0, 1, 2}, {14, 13, 16, 15}, 0, 1, 0, 0}, // 15 junction, no road N
    {{1, 2, 0, 2, 1, 0, 1, 0}, {15, 14, 13, 16}, 0, 1, 0, 0}, // 16 junction, no road E
    {{1, 0, 1, 2, 0, 2, 1, 0}, {16, 15, 14, 13}, 0, 1, 0, 0}, // 17 junction, no road S
    {{1, 0, 1, 0, 1, 2, 0, 2}, {13, 16, 15, 14}, 0, 1, 0, 0}, // 18 junction, no road W
    {{0, 2, 1, 1, 1, 0, 1, 2}, {22, 25, 24, 23}, 0, 1, 0, 0}, // 19 junction paved at its right corner, no road N
    {{1, 2, 0, 2, 1, 1, 1, 0}, {23, 22, 25, 24}, 0, 1, 0, 0}, // 20 junction paved at its right corner, no road E
    {{1, 0, 1, 2, 0, 2, 1, 1}, {24, 23, 22, 25}, 0, 1, 0, 0}, // 21 junction paved at its right corner, no road S
    {{1, 1, 1, 0, 1, 2, 0, 2}, {25, 24, 23, 22}, 0, 1, 0, 0}, // 22 junction paved at its right corner, no road W
    {{0, 2, 1, 0, 1, 1, 1, 2}, {26, 29, 28, 27}, 0, 1, 0, 0}, // 23 junction paved at its left corner, no road N
    {{1, 2, 0, 2, 1, 0, 1, 1}, {27, 26, 29, 28}, 0, 1, 0, 0}, // 24 junction paved at its left corner, no road E
    {{1, 1, 1, 2, 0, 2, 1, 0}, {28, 27, 26, 29}, 0, 1, 0, 0}, // 25 junction paved at its left corner, no road S
    {{1, 0, 1, 1, 1, 2, 0, 2}, {29, 28, 27, 26}, 0, 1, 0, 0}, // 26 junction paved at its left corner, no road W
    {{0, 2, 1, 1, 1, 1, 1, 2}, {30, 33, 32, 31}, 0, 1, 0, 0}, // 27 junction paved at both corners, no road N
    {{1, 2, 0, 2, 1, 1, 1, 1}, {31, 30, 33, 32}, 0, 1, 0, 0}, // 28 junction paved at both corners, no road E
    {{1, 1, 1, 2, 0, 2, 1, 1}, {32, 31, 30, 33}, 0, 1, 0, 0}, // 29 junction paved at both corners, no road S
    {{1, 1, 1, 1, 1, 2, 0, 2}, {33, 32, 31, 30}, 0, 1, 0, 0}, // 30 junction paved at both corners, no road W
    {{1, 1, 1, 0, 1, 0, 1, 0}, {34, 37, 36, 35}, 0, 1, 0, 0}, // 31 crossing paved at NE
    {{1, 0, 1, 1, 1, 0, 1, 0}, {35, 34, 37, 36}, 0, 1, 0, 0}, // 32 crossing paved at SE
    {{1, 0, 1, 0, 1, 1, 1, 0}, {36, 35, 34, 37}, 0, 1, 0, 0}, // 33 crossing paved at SW
    {{1, 0, 1, 0, 1, 0, 1, 1}, {37, 36, 35, 34}, 0, 1, 0, 0}, // 34 crossing paved at NW
    {{1, 1, 1, 1, 1, 0, 1, 0}, {38, 41, 40, 39}, 0, 1, 0, 0}, // 35 crossing paved at NE+SE
    {{1, 0, 1, 1, 1, 1, 1, 0}, {39, 38, 41, 40}, 0, 1, 0, 0}, // 36 crossing paved at SE+SW
    {{1, 0, 1, 0, 1, 1, 1, 1}, {40, 39, 38, 41}, 0, 1, 0, 0}, // 37 crossing paved at SW+NW
    {{1, 1, 1, 0, 1, 0, 1, 1}, {41, 40, 39, 38}, 0, 1, 0, 0}, // 38 crossing paved at NW+NE
    {{1, 1, 1, 0, 1, 1, 1, 0}, {42, 43, 42, 43}, 0, 1, 0, 0}, // 39 crossing paved at NE+SW
    {{1, 0, 1, 1, 1, 0, 1, 1}, {43, 42, 43, 42}, 0, 1, 0, 0}, // 40 crossing paved at SE+NW
    {{1, 1, 1, 1, 1, 1, 1, 0}, {44, 47, 46, 45}, 0, 1, 0, 0}, // 41 crossing paved but for NW
    {{1, 0, 1, 1, 1, 1, 1, 1}, {45, 44, 47, 46}, 0, 1, 0, 0}, // 42 crossing paved but for NE
    {{1, 1, 1, 0, 1, 1, 1, 1}, {46, 45, 44, 47}, 0, 1, 0, 0}, // 43 crossing paved but for SE
    {{1, 1, 1, 1, 1, 0, 1, 1}, {47, 46, 45, 44}, 0, 1, 0, 0}, // 44 crossing paved but for SW
    {{0, 2, 0, 2, 0, 2, 0, 2}, {12, 12, 12, 12}, 0, 1, 0, 0}, // 45 lone piece
    {{1, 1, 1, 1, 1, 1, 1, 1}, {48, 48, 48, 48}, 0, 1, 0, 0}, // 46 paved on all sides
    {{2, 2, 2, 2, 2, 2, 2, 2}, {12, 12, 12, 12}, 0, 1, 0, 0}, // 47 never reached
};

// Gatehouse or wall neighbours of a wall tile beside a gatehouse; group 24.
terrain_pattern pattern_wall_end[PATTERN_WALL_END_COUNT] = {
    {{1, 2, 0, 2, 0, 2, 0, 2}, {16, 15, 10, 5}, 0, 1, 0, 0},  //  0 joined N
    {{0, 2, 1, 2, 0, 2, 0, 2}, {5, 16, 15, 10}, 0, 1, 0, 0},  //  1 joined E
    {{0, 2, 0, 2, 1, 2, 0, 2}, {10, 5, 16, 15}, 0, 1, 0, 0},  //  2 joined S
    {{0, 2, 0, 2, 0, 2, 1, 2}, {15, 10, 5, 16}, 0, 1, 0, 0},  //  3 joined W
    {{1, 2, 1, 2, 0, 2, 0, 2}, {27, 12, 28, 22}, 0, 1, 0, 0}, //  4 joined N and E
    {{0, 2, 1, 2, 1, 2, 0, 2}, {22, 27, 12, 28}, 0, 1, 0, 0}, //  5 joined E and S
    {{0, 2, 0, 2, 1, 2, 1, 2}, {28, 22, 27, 12}, 0, 1, 0, 0}, //  6 joined S and W
    {{1, 2, 0, 2, 0, 2, 1, 2}, {12, 28, 22, 27}, 0, 1, 0, 0}, //  7 joined W and N
    {{1, 2, 0, 2, 1, 2, 0, 2}, {31, 32, 31, 32}, 0, 1, 0, 0}, //  8 joined N and S
    {{0, 2, 1, 2, 0, 2, 1, 2}, {32, 31, 32, 31}, 0, 1, 0, 0}, //  9 joined E and W
};

// Neighbours at least as high as a raised tile; group 9. Offset 44 means no cliff.
terrain_pattern pattern_elevation[PATTERN_ELEVATION_COUNT] = {
    {{1, 1, 1, 1, 1, 1, 1, 1}, {44, 44, 44, 44}, 0, 1, 0, 0}, //  0 level all around
    {{1, 1, 1, 1, 1, 0, 1, 1}, {30, 18, 28, 22}, 0, 2, 0, 0}, //  1 lower SW corner
    {{1, 1, 1, 1, 1, 1, 1, 0}, {22, 30, 18, 28}, 0, 2, 0, 0}, //  2 lower NW corner
    {{1, 0, 1, 1, 1, 1, 1, 1}, {28, 22, 30, 18}, 0, 2, 0, 0}, //  3 lower NE corner
    {{1, 1, 1, 0, 1, 1, 1, 1}, {18, 28, 22, 30}, 0, 2, 0, 0}, //  4 lower SE corner
    {{1, 1, 1, 2, 2, 2, 1, 1}, {0, 8, 12, 4}, 0, 4, 0, 0},    //  5 face S
    {{1, 1, 1, 1, 1, 2, 2, 2}, {4, 0, 8, 12}, 0, 4, 0, 0},    //  6 face W
    {{2, 2, 1, 1, 1, 1, 1, 2}, {12, 4, 0, 8}, 0, 4, 0, 0},    //  7 face N
    {{1, 2, 2, 2, 1, 1, 1, 1}, {8, 12, 4, 0}, 0, 4, 0, 0},    //  8 face E
    {{1, 1, 1, 2, 2, 2, 2, 2}, {24, 16, 26, 20}, 0, 2, 0, 0}, //  9 outer corner S and W
    {{2, 2, 1, 1, 1, 2, 2, 2}, {20, 24, 16, 26}, 0, 2, 0, 0}, // 10 outer corner W and N
    {{2, 2, 2, 2, 1, 1, 1, 2}, {26, 20, 24, 16}, 0, 2, 0, 0}, // 11 outer corner N and E
    {{1, 2, 2, 2, 2, 2, 1, 1}, {16, 26, 20, 24}, 0, 2, 0, 0}, // 12 outer corner E and S
    {{2, 2, 2, 2, 2, 2, 2, 2}, {32, 32, 32, 32}, 0, 4, 0, 0}, // 13 anything else
};

// Neighbouring crack tiles of a crack; group 6.
terrain_pattern pattern_crack[PATTERN_CRACK_COUNT] = {
    {{1, 2, 1, 2, 1, 2, 1, 2}, {29, 29, 29, 29}, 0, 1, 0, 0}, //  0 crossing
    {{1, 2, 1, 2, 1, 2, 0, 2}, {25, 28, 27, 26}, 0, 1, 0, 0}, //  1 fork, none W
    {{0, 2, 1, 2, 1, 2, 1, 2}, {26, 25, 28, 27}, 0, 1, 0, 0}, //  2 fork, none N
    {{1, 2, 0, 2, 1, 2, 1, 2}, {27, 26, 25, 28}, 0, 1, 0, 0}, //  3 fork, none E
    {{1, 2, 1, 2, 0, 2, 1, 2}, {28, 27, 26, 25}, 0, 1, 0, 0}, //  4 fork, none S
    {{1, 2, 1, 2, 0, 2, 0, 2}, {8, 14, 12, 10}, 0, 2, 0, 0},  //  5 bend N and E
    {{0, 2, 1, 2, 1, 2, 0, 2}, {10, 8, 14, 12}, 0, 2, 0, 0},  //  6 bend E and S
    {{0, 2, 0, 2, 1, 2, 1, 2}, {12, 10, 8, 14}, 0, 2, 0, 0},  //  7 bend S and W
    {{1, 2, 0, 2, 0, 2, 1, 2}, {14, 12, 10, 8}, 0, 2, 0, 0},  //  8 bend W and N
    {{1, 2, 0, 2, 1, 2, 0, 2}, {0, 4, 0, 4}, 0, 4, 0, 0},     //  9 straight N-S
    {{0, 2, 1, 2, 0, 2, 1, 2}, {4, 0, 4, 0}, 0, 4, 0, 0},     // 10 straight E-W
    {{1, 2, 0, 2, 0, 2, 0, 2}, {16, 22, 18, 20}, 0, 2, 0, 0}, // 11 end, crack N
    {{0, 2, 1, 2, 0, 2, 0, 2}, {20, 16, 22, 18}, 0, 2, 0, 0}, // 12 end, crack E
    {{0, 2, 0, 2, 1, 2, 0, 2}, {18, 20, 16, 22}, 0, 2, 0, 0}, // 13 end, crack S
    {{0, 2, 0, 2, 0, 2, 1, 2}, {22, 18, 20, 16}, 0, 2, 0, 0}, // 14 end, crack W
    {{0, 2, 0, 2, 0, 2, 0, 2}, {24, 24, 24, 24}, 0, 1, 0, 0}, // 15 alone
    {{2, 2, 2, 2, 2, 2, 2, 2}, {24, 24, 24, 24}, 0, 1, 0, 0}, // 16 anything
};

// Never matched; only its variant counters are reset with the others.
terrain_pattern pattern_spare[PATTERN_SPARE_COUNT];

// Road neighbours of a plain road; group 112 + 49.
terrain_pattern pattern_road[PATTERN_ROAD_COUNT] = {
    {{1, 2, 1, 2, 1, 2, 1, 2}, {17, 17, 17, 17}, 0, 1, 0, 0}, //  0 crossing
    {{1, 2, 1, 2, 1, 2, 0, 2}, {13, 16, 15, 14}, 0, 1, 0, 0}, //  1 junction, no road W
    {{0, 2, 1, 2, 1, 2, 1, 2}, {14, 13, 16, 15}, 0, 1, 0, 0}, //  2 junction, no road N
    {{1, 2, 0, 2, 1, 2, 1, 2}, {15, 14, 13, 16}, 0, 1, 0, 0}, //  3 junction, no road E
    {{1, 2, 1, 2, 0, 2, 1, 2}, {16, 15, 14, 13}, 0, 1, 0, 0}, //  4 junction, no road S
    {{1, 2, 1, 2, 0, 2, 0, 2}, {4, 7, 6, 5}, 0, 1, 0, 0},     //  5 bend N and E
    {{0, 2, 1, 2, 1, 2, 0, 2}, {5, 4, 7, 6}, 0, 1, 0, 0},     //  6 bend E and S
    {{0, 2, 0, 2, 1, 2, 1, 2}, {6, 5, 4, 7}, 0, 1, 0, 0},     //  7 bend S and W
    {{1, 2, 0, 2, 0, 2, 1, 2}, {7, 6, 5, 4}, 0, 1, 0, 0},     //  8 bend W and N
    {{1, 2, 0, 2, 1, 2, 0, 2}, {0, 1, 0, 1}, 0, 1, 0, 0},     //  9 straight N-S
    {{0, 2, 1, 2, 0, 2, 1, 2}, {1, 0, 1, 0}, 0, 1, 0, 0},     // 10 straight E-W
    {{1, 2, 0, 2, 0, 2, 0, 2}, {8, 11, 10, 9}, 0, 1, 0, 0},   // 11 end, road N
    {{0, 2, 1, 2, 0, 2, 0, 2}, {9, 8, 11, 10}, 0, 1, 0, 0},   // 12 end, road E
    {{0, 2, 0, 2, 1, 2, 0, 2}, {10, 9, 8, 11}, 0, 1, 0, 0},   // 13 end, road S
    {{0, 2, 0, 2, 0, 2, 1, 2}, {11, 10, 9, 8}, 0, 1, 0, 0},   // 14 end, road W
    {{0, 2, 0, 2, 0, 2, 0, 2}, {12, 12, 12, 12}, 0, 1, 0, 0}, // 15 alone
    {{2, 2, 2, 2, 2, 2, 2, 2}, {12, 12, 12, 12}, 0, 1, 0, 0}, // 16 anything
};

// Aqueduct neighbours (orthogonal only); group 19. The shape code goes to map_aqueduct.
terrain_pattern pattern_aqueduct[PATTERN_AQUEDUCT_COUNT] = {
    {{1, 2, 1, 2, 0, 2, 0, 2}, {4, 7, 6, 5}, 7, 1, 0, 0},      //  0 bend N and E
    {{0, 2, 1, 2, 1, 2, 0, 2}, {5, 4, 7, 6}, 8, 1, 0, 0},      //  1 bend E and S
    {{0, 2, 0, 2, 1, 2, 1, 2}, {6, 5, 4, 7}, 9, 1, 0, 0},      //  2 bend S and W
    {{1, 2, 0, 2, 0, 2, 1, 2}, {7, 6, 5, 4}, 10, 1, 0, 0},     //  3 bend W and N
    {{1, 2, 0, 2, 1, 2, 0, 2}, {2, 3, 2, 3}, 5, 1, 0, 0},      //  4 straight N-S
    {{0, 2, 1, 2, 0, 2, 1, 2}, {3, 2, 3, 2}, 6, 1, 0, 0},      //  5 straight E-W
    {{1, 2, 0, 2, 0, 2, 0, 2}, {2, 3, 2, 3}, 1, 1, 0, 0},      //  6 end, joined N
    {{0, 2, 1, 2, 0, 2, 0, 2}, {3, 2, 3, 2}, 2, 1, 0, 0},      //  7 end, joined E
    {{0, 2, 0, 2, 1, 2, 0, 2}, {2, 3, 2, 3}, 3, 1, 0, 0},      //  8 end, joined S
    {{0, 2, 0, 2, 0, 2, 1, 2}, {3, 2, 3, 2}, 4, 1, 0, 0},      //  9 end, joined W
    {{1, 2, 1, 2, 1, 2, 0, 2}, {10, 13, 12, 11}, 11, 1, 0, 0}, // 10 junction, none W
    {{0, 2, 1, 2, 1, 2, 1, 2}, {11, 10, 13, 12}, 12, 1, 0, 0}, // 11 junction, none N
    {{1, 2, 0, 2, 1, 2, 1, 2}, {12, 11, 10, 13}, 13, 1, 0, 0}, // 12 junction, none E
    {{1, 2, 1, 2, 0, 2, 1, 2}, {13, 12, 11, 10}, 14, 1, 0, 0}, // 13 junction, none S
    {{1, 2, 1, 2, 1, 2, 1, 2}, {14, 14, 14, 14}, 15, 1, 0, 0}, // 14 crossing
    {{2, 2, 2, 2, 2, 2, 2, 2}, {2, 2, 2, 2}, 0, 1, 0, 0},      // 15 alone
};

const terrain_pattern_table pattern_tables[PATTERN_TABLE_COUNT] = {
    {"pattern_shore", pattern_shore, PATTERN_SHORE_COUNT, 5},
    {"pattern_wall", pattern_wall, PATTERN_WALL_COUNT, 24},
    {"pattern_wall_end", pattern_wall_end, PATTERN_WALL_END_COUNT, 24},
    {"pattern_elevation", pattern_elevation, PATTERN_ELEVATION_COUNT, 9},
    {"pattern_crack", pattern_crack, PATTERN_CRACK_COUNT, 6},
    {"pattern_spare", pattern_spare, PATTERN_SPARE_COUNT, 0},
    {"pattern_road", pattern_road, PATTERN_ROAD_COUNT, 112},
    {"pattern_paved_road", pattern_paved_road, PATTERN_PAVED_ROAD_COUNT, 112},
    {"pattern_aqueduct", pattern_aqueduct, PATTERN_AQUEDUCT_COUNT, 19},
};

// ============================================================================
// The matcher
// ============================================================================

int32_t neighbour_mask[8];
int32_t pattern_image_offset = 0;
int32_t pattern_shape = 0;
int32_t pattern_variant = 0;
int32_t neighbour_mask_count = 0;

// The first row of the table whose rules the mask meets, or -1. Bit d of the mask is set when
// neighbour_mask[d] is non-zero, which is all the rules look at.
static int32_t mapFirstMatch(const terrain_pattern* table, int32_t count, uint32_t mask) {
  for (int32_t i = 0; i < count; i++) {
    const terrain_pattern& p = table[i];
    int matches = 1;
    for (int d = 0; d < 8 && matches; d++) {
      int set = (mask >> d) & 1;
      if (p.rules[d] == PATTERN_UNSET)
        matches = !set;
      else if (p.rules[d] == PATTERN_SET)
        matches = set;
    }
    if (matches)
      return i;
  }
  return -1;
}

// For the tables of pattern_tables, the first matching row of each of the 256 masks, computed at
// the first match (the rules never change, only the rows' variant counters): terrain refreshes
// match every water, road and wall tile of the map.
static int16_t pattern_first_row[PATTERN_TABLE_COUNT][256];
static bool pattern_first_row_ready[PATTERN_TABLE_COUNT];

int32_t mapMatchPattern(terrain_pattern* table, int32_t count) {
  uint32_t mask = 0;
  for (int d = 0; d < 8; d++)
    mask |= (neighbour_mask[d] != 0 ? 1u : 0u) << d;
  int32_t i = -1;
  int32_t k = 0;
  while (k < PATTERN_TABLE_COUNT && (pattern_tables[k].rows != table || pattern_tables[k].count != count))
    k++;
  if (k < PATTERN_TABLE_COUNT) {
    if (!pattern_first_row_ready[k]) {
      for (uint32_t m = 0; m < 256; m++)
        pattern_first_row[k][m] = static_cast<int16_t>(mapFirstMatch(table, count, m));
      pattern_first_row_ready[k] = true;
    }
    i = pattern_first_row[k][mask];
  } else {
    i = mapFirstMatch(table, count, mask);
  }
  if (i >= 0) {
    terrain_pattern& p = table[i];
    int32_t column = (map_view.map_rotation / 2) & 3;
    pattern_image_offset = p.offsets[column];
    pattern_shape = p.shape;
    p.variant++;
    if (p.variant >= p.variants)
      p.variant = 0;
    pattern_variant = p.variant;
    return i + 1;
  }
  return 0;
}

void mapResetPatternVariants(terrain_pattern* table, int32_t count) {
  for (int32_t i = 0; i < count; i++)
    table[i].variant = 0;
}

// ============================================================================
// Neighbour masks
// ============================================================================

namespace {

constexpr int DIR_N = 0, DIR_NE = 1, DIR_E = 2, DIR_SE = 3, DIR_S = 4, DIR_SW = 5, DIR_W = 6, DIR_NW = 7;
constexpr int orthogonal_directions[4] = {DIR_N, DIR_E, DIR_S, DIR_W};
constexpr int diagonal_directions[4] = {DIR_NE, DIR_SE, DIR_SW, DIR_NW};

// The grid offset beside g in direction d. The playable block leaves at least one outside cell on
// every side, so a neighbour of a playable tile is always inside the grids; others are clamped.
int32_t mapNeighbour(int32_t g, int d) {
  int32_t n = g + direction_offsets[d];
  return mapOffsetValid(n) ? n : 0;
}

uint16_t mapTerrainBeside(int32_t g, int d) { return map_terrain[mapNeighbour(g, d)]; }

// The building standing on grid offset g, or null.
const building* mapBuildingAt(int32_t g) {
  int32_t id = map_building_id[g];
  return bldIdValid(id) ? &buildings[id] : nullptr;
}

int mapIsGatehouseBuilding(int32_t g) {
  const building* b = mapBuildingAt(g);
  return (map_terrain[g] & TERRAIN_GATEHOUSE) && b && b->type == BUILDING_GATEHOUSE;
}

int mapIsGranaryOpen(int32_t g) {
  const building* b = mapBuildingAt(g);
  return b && b->type == BUILDING_GRANARY && map_routing_walker[g] == 0;
}

} // namespace

void mapInvertNeighbourMask() {
  for (int32_t& entry : neighbour_mask)
    entry = entry ? 0 : 1;
}

void mapNormalizeNeighbourMask() {
  for (int32_t& entry : neighbour_mask)
    entry = entry ? 1 : 0;
}

int32_t mapCountNeighbourMask() {
  int32_t n = 0;
  for (int32_t entry : neighbour_mask)
    n += entry != 0;
  return n;
}

void mapNeighbourMask(uint16_t bits) {
  for (int d = 0; d < 8; d++)
    neighbour_mask[d] = mapTerrainBeside(map_current_offset, d) & bits;
}

void mapCrackNeighbourMask() {
  for (int d = 0; d < 8; d++) {
    int32_t n = mapNeighbour(map_current_offset, d);
    neighbour_mask[d] = (map_terrain[n] & TERRAIN_ROCK) && (map_bitfields[n] & MAP_BIT_PLAZA_OR_CRACK);
  }
}

int mapGatehouseNeighbourMask() {
  int any = 0;
  for (int d : diagonal_directions)
    neighbour_mask[d] = 0;
  for (int d : orthogonal_directions) {
    neighbour_mask[d] = mapTerrainBeside(map_current_offset, d) & TERRAIN_GATEHOUSE;
    any |= neighbour_mask[d] != 0;
  }
  return any;
}

void mapAddWallNeighbours() {
  for (int d : orthogonal_directions)
    neighbour_mask[d] += mapTerrainBeside(map_current_offset, d) & TERRAIN_WALL;
}

void mapAddGatehouseRoadNeighbours() {
  for (int d : orthogonal_directions) {
    int32_t n = mapNeighbour(map_current_offset, d);
    if (!mapIsGatehouseBuilding(n))
      continue;
    int32_t along = buildings[map_building_id[n]].sub_type;
    if ((along == 1 && (d == DIR_N || d == DIR_S)) || (along == 2 && (d == DIR_E || d == DIR_W)))
      neighbour_mask[d] = 1;
  }
}

void mapElevationNeighbourMask(int32_t level) {
  for (int d = 0; d < 8; d++)
    neighbour_mask[d] = map_elevation[mapNeighbour(map_current_offset, d)] >= level;
}

void mapAqueductNeighbourMask() {
  // The reservoir tile a neighbour must be, by side: the middle of the reservoir's side facing us.
  static const uint8_t reservoir_inlet_edge[4] = {
      1 | (2 << 3), // the north neighbour: the middle of its bottom row
      0 | (1 << 3), // east: the middle of its left column
      1 | (0 << 3), // south: the middle of its top row
      2 | (1 << 3), // west: the middle of its right column
  };
  int32_t g = map_current_offset;
  int here_road = (map_terrain[g] & TERRAIN_ROAD) != 0;
  for (int d : diagonal_directions)
    neighbour_mask[d] = 0;
  for (int side = 0; side < 4; side++) {
    int d = orthogonal_directions[side];
    int32_t n = mapNeighbour(g, d);
    int links = 0;
    if (map_terrain[n] & TERRAIN_AQUADUCT)
      links = !(here_road && (map_terrain[n] & TERRAIN_ROAD));
    const building* b = mapBuildingAt(n);
    if (b && b->type == BUILDING_RESEVOIR && (map_edge[n] & (EDGE_X_MASK | EDGE_Y_MASK)) == reservoir_inlet_edge[side])
      links = 1;
    if (aqueduct_plan_links && (map_bitfields[n] & MAP_BIT_PLANNED))
      links = 1;
    neighbour_mask[d] = links;
  }
}

// ============================================================================
// Neighbour queries
// ============================================================================

int32_t mapRoadConnections(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t connected = 0;
  for (int d : orthogonal_directions) {
    int32_t n = mapNeighbour(grid_offset, d);
    if (mapIsGatehouseBuilding(n)) {
      int32_t along = buildings[map_building_id[n]].sub_type;
      connected += (along == 1 && (d == DIR_N || d == DIR_S)) || (along == 2 && (d == DIR_E || d == DIR_W));
    } else if (mapBuildingAt(n) && mapBuildingAt(n)->type == BUILDING_GRANARY) {
      connected += map_routing_walker[n] == 0;
    } else {
      connected += (map_terrain[n] & TERRAIN_ROAD) != 0;
    }
  }
  const building* here = mapBuildingAt(grid_offset);
  if (connected == 4 && here && here->type == BUILDING_GRANARY)
    return 2;
  return connected;
}

int32_t mapRoadConnectionsWalker(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t connected = 0;
  for (int d : orthogonal_directions) {
    int32_t n = mapNeighbour(grid_offset, d);
    int links = 0;
    if (mapIsGranaryOpen(n))
      links = 1;
    else if (!(map_terrain[n] & TERRAIN_GATEHOUSE))
      links = (map_terrain[n] & (TERRAIN_ROAD | TERRAIN_ACCESS_RAMP)) != 0;
    neighbour_mask[d] = links;
    connected += links;
  }
  return connected;
}

int32_t mapLongestNeighbourRun(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  mapRoadConnectionsWalker(grid_offset);
  for (int d : diagonal_directions)
    neighbour_mask[d] = (mapTerrainBeside(grid_offset, d) & (TERRAIN_ROAD | TERRAIN_ACCESS_RAMP)) != 0;
  int32_t longest = 0, run = 0;
  for (int i = 0; i < 16; i++) {
    run = neighbour_mask[i & 7] ? run + 1 : 0;
    if (run > longest)
      longest = run;
  }
  neighbour_mask_count = mapCountNeighbourMask();
  return longest;
}

int32_t mapCountNeighbourFlag(int32_t grid_offset, uint16_t bits) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t n = 0;
  for (int d : orthogonal_directions)
    n += (mapTerrainBeside(grid_offset, d) & bits) != 0;
  return n;
}

int32_t mapCountNeighbourFlag2(int32_t grid_offset, uint16_t bits) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t n = 0;
  for (int d : diagonal_directions)
    n += (mapTerrainBeside(grid_offset, d) & bits) != 0;
  return n;
}

int mapFlagEastOrWest(int32_t grid_offset, uint16_t bits) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  return ((mapTerrainBeside(grid_offset, DIR_E) | mapTerrainBeside(grid_offset, DIR_W)) & bits) != 0;
}

int mapFlagNorthOrSouth(int32_t grid_offset, uint16_t bits) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  return ((mapTerrainBeside(grid_offset, DIR_N) | mapTerrainBeside(grid_offset, DIR_S)) & bits) != 0;
}

int mapIsInlandWater(int32_t grid_offset) {
  return mapOffsetValid(grid_offset) && mapCountNeighbourFlag(grid_offset, TERRAIN_WATER) == 4;
}

int32_t mapNeighbourGatehouseId(int32_t step) {
  int32_t n = map_current_offset + step;
  if (!mapOffsetValid(n) || !(map_terrain[n] & TERRAIN_GATEHOUSE))
    return 0;
  return map_building_id[n];
}

int32_t mapWallGatehouseSide(int32_t step, int32_t gatehouse_id) {
  // Per side, two rows: the diagonal that must belong to the same gatehouse, the neighbour that
  // gives code 1 (3), the two that give code 2 (4) and take precedence, and the two that must be
  // closed (wall or gatehouse).
  struct side_row {
    int diagonal, wall_a, wall_b1, wall_b2, closed1, closed2;
  };
  struct side_rows {
    int32_t step;
    side_row rows[2];
  };
  static const side_rows sides[4] = {
      {-MAP_GRID_SIZE, {{DIR_NE, DIR_E, DIR_W, DIR_SW, DIR_S, DIR_SE}, {DIR_NW, DIR_W, DIR_E, DIR_SE, DIR_S, DIR_SW}}},
      {-1, {{DIR_SW, DIR_S, DIR_N, DIR_NE, DIR_E, DIR_SE}, {DIR_NW, DIR_N, DIR_S, DIR_SE, DIR_E, DIR_NE}}},
      {MAP_GRID_SIZE, {{DIR_SE, DIR_E, DIR_W, DIR_NW, DIR_N, DIR_NE}, {DIR_SW, DIR_W, DIR_E, DIR_NE, DIR_N, DIR_NW}}},
      {1, {{DIR_SE, DIR_S, DIR_N, DIR_NW, DIR_W, DIR_SW}, {DIR_NE, DIR_N, DIR_S, DIR_SW, DIR_W, DIR_NW}}},
  };
  int32_t g = map_current_offset;
  if (!mapOffsetValid(g))
    return 0;
  auto wall = [g](int d) { return (mapTerrainBeside(g, d) & TERRAIN_WALL) != 0; };
  auto closed = [g](int d) { return (mapTerrainBeside(g, d) & (TERRAIN_WALL | TERRAIN_GATEHOUSE)) != 0; };
  for (const side_rows& side : sides) {
    if (side.step != step)
      continue;
    for (int row = 0; row < 2; row++) {
      const side_row& r = side.rows[row];
      int32_t diagonal = mapNeighbour(g, r.diagonal);
      if (!(map_terrain[diagonal] & TERRAIN_GATEHOUSE) || map_building_id[diagonal] != gatehouse_id)
        continue;
      if (!closed(r.closed1) || !closed(r.closed2))
        return 0;
      if (wall(r.wall_b1) && wall(r.wall_b2))
        return row == 0 ? 2 : 4;
      if (wall(r.wall_a))
        return row == 0 ? 1 : 3;
      return 0;
    }
    return 0;
  }
  return 0;
}
