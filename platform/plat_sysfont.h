// plat_sysfont.h: the layout of the system font file, which the data kit writes and the game
// hands to the platform (platSetSystemFont): the glyphs of the machine's own texts (the
// loading line, the message boxes) with their coverage, by Unicode code point.
//
// Little-endian. A 16-byte header: "QZSF", the version (u16, 1), the glyph count (u16), the
// line height and the baseline's distance below the line's top (u8 each), two zero bytes, and
// the bytes of coverage (u32). Then one 16-byte record per glyph in rising code point order:
// the code point (u32), the offset of its coverage (u32), its width and height (u8 each), its
// left offset from the pen and its top offset from the line's top (i8 each), its advance (u8)
// and three zero bytes. Then the coverage: one byte a pixel, 0 (paper) to 255 (ink), rows top
// down. Nothing may follow.
#pragma once

#include <cstdint>

constexpr uint8_t PLAT_SYSFONT_MAGIC[4] = {'Q', 'Z', 'S', 'F'};
constexpr uint16_t PLAT_SYSFONT_VERSION = 1;
constexpr int32_t PLAT_SYSFONT_HEADER_BYTES = 16;
constexpr int32_t PLAT_SYSFONT_RECORD_BYTES = 16;
constexpr int32_t PLAT_SYSFONT_GLYPHS_MAX = 4096;
constexpr int32_t PLAT_SYSFONT_SIDE_MAX = 64;     // glyph width, height, advance and line height
constexpr int32_t PLAT_SYSFONT_FILE_MAX = 1 << 20; // bytes of a file at most
