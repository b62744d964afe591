// txt_font.cpp: the glyph font "Rome.555" and the current font state.
#include "engine/txt.h"

#include <cstdlib>
#include <cstring>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/log.h"
#include "platform/plat.h"
#include "platform/plat_sysfont.h"

// Keeps the double-byte glyph file in one buffer and hands out pointers to single glyph masks in
// it. txtLoadFont fills the buffer, and txtGlyphMask finds a mask from the section offset and
// glyph size last set for a font, so those must be set before the lookup. While no file is loaded
// the length is 0 and each lookup gives null.
uint8_t font_data[FONT_DATA_MAX + FONT_DATA_SLACK];
int32_t font_data_length;
// The glyph layout that the painters read (declared with the draw state in engine/gfx.h).
int32_t glyph_cell_size = 12;
int32_t glyph_row_bytes = 2;
int32_t glyph_section_offset = FONT_SECTION_12;
int32_t glyph_bytes = 22;
int32_t font_line_height = 11;

int txtLoadFont() {
  static const char name[] = "Rome.555";
  uint8_t* scratch = (uint8_t*)malloc(FONT_DATA_MAX);
  if (!scratch)
    return 0;
  size_t length = 0;
  if (!fileReadAll(name, scratch, FONT_DATA_MAX, &length)) {
    free(scratch);
    return 0;
  }
  if (length < (size_t)FONT_SECTION_20) {
    logWrite("ERR:Font file shorter than its sections: ", name);
    free(scratch);
    return 0;
  }
  // Copied only after the checks, so a failed load leaves the previous font usable.
  memcpy(font_data, scratch, length);
  memset(font_data + length, 0, sizeof font_data - length);
  font_data_length = (int32_t)length;
  free(scratch);
  return 1;
}

int txtLoadSystemFont() {
  static const char name[] = "qz_sys.fnt";
  uint8_t* data = (uint8_t*)malloc(PLAT_SYSFONT_FILE_MAX);
  if (!data)
    return 0;
  size_t length = 0;
  int ok = fileReadAll(name, data, PLAT_SYSFONT_FILE_MAX, &length) && platSetSystemFont(data, length);
  free(data);
  if (!ok)
    logWrite("ERR:System font not loaded: ", name);
  return ok;
}

const uint8_t* txtGlyphMask(int32_t n) {
  if (n < 0 || n >= TXT_GLYPHS)
    return nullptr;
  int64_t start = (int64_t)glyph_section_offset + (int64_t)n * glyph_bytes;
  // The painters read cell - 1 rows; bound whichever is longer.
  int64_t read = (int64_t)(glyph_cell_size - 1) * glyph_row_bytes;
  // For cell 12 both are 22 bytes (11 rows of 2); they can differ because txtDrawWrapped changes
  // the cell alone.
  if (read < glyph_bytes)
    read = glyph_bytes;
  if (start < 0 || start + read > font_data_length)
    return nullptr;
  return font_data + start;
}
