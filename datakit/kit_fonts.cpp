// kit_fonts.cpp: glyph rendering with FreeType: the double-byte glyph font "Rome.555" from a
// Traditional Chinese font, the glyph images of the ten image fonts from a Latin font, and the
// system font "qz_sys.fnt" from both.
#include "datakit/kit_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datakit/kit_art.h"
#include "engine/txt.h"
#include "platform/plat_sysfont.h"

#if QZ_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace {

const char* const KIT_CHINESE_FONT = "/usr/share/fonts/truetype/arphic/uming.ttc";
const char* const KIT_LATIN_FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

// One section of the glyph font. The game draws a glyph's cell from the top of the line, as it
// draws the image fonts' glyphs, and sets lines as close as its Latin text needs (the editor's
// tool box: 14 pixels for font 0). So the characters are drawn at about the pixel size of the
// image fonts that use the section (11 pixels on the 12 and 16 cells, 18 and 19 on the 20
// cell), a little larger where the cell leaves room, with the baseline set so that they stand
// centred on the digits and capitals beside them, which fill rows 1 to the cap height.
struct kit_glyph_section {
  int32_t cell;      // glyph cell; rows and columns drawn are one less
  int32_t offset;    // in the file
  int32_t bytes;     // per glyph
  int32_t row_bytes; // per mask row
  int32_t pixels;    // the Chinese face's pixel size
  int32_t baseline;  // the row of the face's baseline in the cell
};
const kit_glyph_section kit_glyph_sections[] = {
    {12, FONT_SECTION_12, 22, 2, 11, 9},
    {16, FONT_SECTION_16, 30, 2, 13, 11},
    {20, FONT_SECTION_20, 57, 3, 18, 15},
};

// How each image font looks. Fonts 2, 3 and 8 are coloured glyphs with a shadow one pixel
// right and down, in the colours their double-byte glyphs are drawn in; the others are mono
// glyphs drawn in the caller's colour.
struct kit_font_style {
  const char* file;   // DejaVu face
  int32_t pixels;     // pixel size
  int32_t gap;        // the gap the text drawing adds after a glyph
  bool mono;
  uint16_t colour;    // 5-5-5 body colour of coloured glyphs
  uint16_t shadow;    // 5-5-5 shadow colour
};

// The text drawing paints the double-byte glyphs of fonts 2, 3 and 8 in 5-6-5 colours (cream
// 0xFFBB, dark brown 0x30E2, red 0x70A1, pale 0xE675); the glyph images are 5-5-5 pixels,
// so they take those colours with the green channel halved: the same colours on the screen.
constexpr uint16_t kitFrom565(uint16_t c) { return (uint16_t)((c >> 11 & 31) << 10 | (c >> 6 & 31) << 5 | (c & 31)); }
constexpr uint16_t KIT_TEXT_CREAM = kitFrom565(0xFFBB), KIT_TEXT_DARK = kitFrom565(0x30E2);
constexpr uint16_t KIT_TEXT_RED = kitFrom565(0x70A1), KIT_TEXT_PALE = kitFrom565(0xE675);

const kit_font_style kit_font_styles[KIT_FONT_COUNT] = {
    {"DejaVuSans-Bold.ttf", 11, 1, true, 0, 0},         // 0: normal, bold
    {"DejaVuSans.ttf", 9, 1, true, 0, 0},               // 1: small
    {"DejaVuSansCondensed.ttf", 11, 1, false, KIT_TEXT_CREAM, KIT_TEXT_DARK}, // 2: normal, cream on a dark shadow
    {"DejaVuSansCondensed.ttf", 11, 1, false, KIT_TEXT_RED, KIT_TEXT_PALE},   // 3: normal, red on a light shadow (links)
    {"DejaVuSerif-Bold.ttf", 18, 1, true, 0, 0},        // 4: large
    {"DejaVuSerif-Bold.ttf", 19, 0, true, 0, 0},        // 5: large titles, set tight
    {"DejaVuSans-Bold.ttf", 19, 0, true, 0, 0},         // 6: large, plain
    {"DejaVuSans.ttf", 9, 1, true, 0, 0},               // 7: small (tooltips)
    {"DejaVuSansCondensed.ttf", 11, 1, false, KIT_TEXT_DARK, KIT_TEXT_PALE},  // 8: normal, brown on a light shadow
    {"DejaVuSans-Bold.ttf", 9, 1, true, 0, 0},          // 9: small, bold
};

// The characters of glyphs 1..134, as the glyph map of the text drawing reaches them.
const char32_t kit_glyph_chars[KIT_FONT_GLYPHS] = {
    // 1..26 a..z, 27..52 A..Z
    U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o', U'p', U'q',
    U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z',
    U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O', U'P', U'Q',
    U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z',
    // 53..62 the digits 1..9 and 0
    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'0',
    // 63..80 punctuation
    U'!', U'"', U'%', U'*', U'(', U')', U'-', U'+', U'=', U':', U';', U'\'', U'?', U'&', U'/', U',', U'.', U'_',
    // 81..134 accented letters and signs
    U'ä', U'á', U'à', U'â', U'ë', U'é', U'è', U'ê', U'ï', U'í', U'ì', U'î', U'ö', U'ó', U'ò', U'ô', U'ü',
    U'ú', U'ù', U'û', U'ç', U'ñ', U'æ', U'ß', U'Ä', U'É', U'Ü', U'Ñ', U'Æ', U'î', U'£', U'Á', U'Â', U'À',
    U'Ê', U'È', U'Í', U'Î', U'Ì', U'Ó', U'Ô', U'Ò', U'Ö', U'Ú', U'Û', U'Ù', U'í', U'¿', U'ê', U'°', U'Å',
    U'Ø', U'å', U'ø',
};

#if QZ_HAVE_FREETYPE

// Coverage 0..1 of the rendered glyph at (x, y) of its bitmap.
float kitCoverage(const FT_Bitmap& b, int32_t x, int32_t y) {
  if (b.pixel_mode == FT_PIXEL_MODE_MONO)
    return (float)((b.buffer[y * b.pitch + x / 8] >> (7 - x % 8)) & 1);
  return (float)b.buffer[y * b.pitch + x] / 255.0f;
}

// Chooses the mask bits of one row: each set bit paints its column and the next, so the
// bits are picked (by a shortest-path walk over the columns) to paint the rendered pixels
// as closely as possible, a missed pixel counting twice an extra one.
uint32_t kitMaskRow(const float* coverage, int32_t s) {
  constexpr float never = 1e9f;
  float cost[2] = {0, never}; // by the previous column's bit
  uint8_t from[33][2] = {};
  for (int32_t x = 0; x <= s; x++) {
    float next[2] = {never, never};
    for (int bit = 0; bit < 2; bit++) {
      if (x == s && bit)
        continue; // no bit past the last column
      for (int previous = 0; previous < 2; previous++) {
        float c = x < s ? coverage[x] : 0.0f;
        float v = cost[previous] + ((bit | previous) ? 1.0f - c : 2.0f * c);
        if (v < next[bit]) {
          next[bit] = v;
          from[x][bit] = (uint8_t)previous;
        }
      }
    }
    cost[0] = next[0];
    cost[1] = next[1];
  }
  uint32_t bits = 0;
  int state = 0;
  for (int32_t x = s; x > 0; x--) {
    state = from[x][state];
    if (state)
      bits |= 1u << (x - 1);
  }
  return bits;
}

// Picks the Traditional Chinese face of the collection.
bool kitOpenChineseFace(FT_Library library, FT_Face* face, std::string* error) {
  FT_Long faces = 1;
  for (FT_Long i = 0; i < faces; i++) {
    FT_Face f;
    if (FT_New_Face(library, KIT_CHINESE_FONT, i, &f) != 0)
      break;
    faces = f->num_faces;
    std::string family = f->family_name ? f->family_name : "";
    if (family.find(" TW") != std::string::npos && family.find("MBE") == std::string::npos) {
      *face = f;
      return true;
    }
    FT_Done_Face(f);
  }
  if (FT_New_Face(library, KIT_CHINESE_FONT, 0, face) == 0)
    return true;
  *error = std::string("cannot open the Chinese font ") + KIT_CHINESE_FONT + " (fonts-arphic-uming)";
  return false;
}

// Renders one character into an s x s coverage grid, its baseline at the given row and its
// advance centred across the grid.
bool kitRenderCell(FT_Face face, char32_t cp, int32_t s, int32_t baseline, bool outline, std::vector<float>* grid) {
  grid->assign((size_t)(s * s), 0.0f);
  FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0)
    return false;
  FT_Int32 flags = FT_LOAD_RENDER | (outline ? FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT : 0);
  if (FT_Load_Glyph(face, index, flags) != 0)
    return false;
  const FT_GlyphSlot g = face->glyph;
  const FT_Bitmap& b = g->bitmap;
  int32_t top = baseline - g->bitmap_top;
  int32_t rows = (int32_t)b.rows;
  if (top + rows > s)
    top = s - rows;
  if (top < 0)
    top = 0;
  int32_t left = g->bitmap_left + std::max(0, (s - (int32_t)((g->advance.x + 32) >> 6)) / 2);
  if (left + (int32_t)b.width > s)
    left = s - (int32_t)b.width;
  if (left < 0)
    left = 0;
  for (int32_t y = 0; y < rows; y++) {
    for (int32_t x = 0; x < (int32_t)b.width; x++) {
      int32_t gx = left + x, gy = top + y;
      if (gx < s && gy < s)
        (*grid)[(size_t)(gy * s + gx)] = kitCoverage(b, x, y);
    }
  }
  return true;
}

#endif

} // namespace

char32_t kitFontGlyphChar(int32_t glyph) {
  return glyph >= 1 && glyph <= KIT_FONT_GLYPHS ? kit_glyph_chars[glyph - 1] : 0;
}

bool kitFontBuildGlyphFont(const kit_glyph_code& code, kit_bytes* out, std::string* error) {
#if QZ_HAVE_FREETYPE
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "FreeType does not start";
    return false;
  }
  FT_Face face;
  if (!kitOpenChineseFace(library, &face, error)) {
    FT_Done_FreeType(library);
    return false;
  }
  out->data.assign(FONT_FILE_BYTES, 0);
  bool ok = true;
  for (const kit_glyph_section& section : kit_glyph_sections) {
    int32_t s = section.cell - 1;
    FT_Set_Pixel_Sizes(face, (FT_UInt)section.pixels, (FT_UInt)section.pixels);
    // The face carries hand-made bitmaps at the two smaller sizes (11 to 16 pixels); the
    // largest is drawn from the outlines.
    bool outline = section.cell == 20;
    std::vector<float> grid;
    for (int32_t n = 1; n < (int32_t)code.code_point_of.size() && ok; n++) {
      char32_t cp = code.code_point_of[(size_t)n];
      if (!kitRenderCell(face, cp, s, section.baseline, outline, &grid)) {
        *error = "the Chinese font has no glyph for U+" + std::to_string((uint32_t)cp);
        ok = false;
        break;
      }
      uint8_t* glyph = out->data.data() + section.offset + (size_t)n * (size_t)section.bytes;
      for (int32_t y = 0; y < s; y++) {
        uint32_t bits = kitMaskRow(grid.data() + (size_t)(y * s), s);
        for (int32_t k = 0; k < section.row_bytes; k++)
          glyph[y * section.row_bytes + k] = (uint8_t)(bits >> (8 * k));
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
#else
  (void)code;
  (void)out;
  *error = "qzkit was built without FreeType (libfreetype-dev)";
  return false;
#endif
}

bool kitFontBuildImageGlyphs(std::vector<kit_image>* out, std::string* error) {
#if QZ_HAVE_FREETYPE
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "FreeType does not start";
    return false;
  }
  out->clear();
  for (int32_t f = 0; f < KIT_FONT_COUNT; f++) {
    const kit_font_style& style = kit_font_styles[f];
    std::string path = std::string(KIT_LATIN_FONT_DIR) + style.file;
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
      *error = "cannot open the Latin font " + path + " (fonts-dejavu-core)";
      FT_Done_FreeType(library);
      return false;
    }
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)style.pixels);
    const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
    // Every glyph of the font is as high as the capitals and the descenders need.
    int32_t cap = 0, descent = 0;
    for (char32_t c : {U'H', U'g', U'j', U'p', U'q', U'y'}) {
      if (FT_Load_Char(face, c, flags) != 0)
        continue;
      if (c == U'H')
        cap = face->glyph->bitmap_top;
      descent = std::max(descent, (int32_t)face->glyph->bitmap.rows - face->glyph->bitmap_top);
    }
    int32_t shade = style.mono ? 0 : 1;
    int32_t baseline = 1 + cap;
    int32_t height = baseline + descent + shade;
    for (int32_t g = 1; g <= KIT_FONT_GLYPHS; g++) {
      kit_image image;
      if (FT_Load_Char(face, kit_glyph_chars[g - 1], flags) != 0) {
        *error = "cannot render a glyph of " + path;
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
      }
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& b = slot->bitmap;
      int32_t left = std::max(0, (int32_t)slot->bitmap_left);
      int32_t advance = (int32_t)((slot->advance.x + 32) >> 6);
      int32_t width = std::max({1, advance - style.gap, left + (int32_t)b.width + shade});
      image.width = (int16_t)width;
      image.height = (int16_t)height;
      image.type = style.mono ? IMAGE_TYPE_MONO : IMAGE_TYPE_PLAIN;
      image.rle = 1;
      image.pixels.assign((size_t)(width * height), GFX_KEY);
      for (int pass = shade; pass >= 0; pass--) { // the shadow first, then the body over it
        uint16_t colour = style.mono ? 0x7FFF : pass ? style.shadow : style.colour;
        for (int32_t y = 0; y < (int32_t)b.rows; y++) {
          for (int32_t x = 0; x < (int32_t)b.width; x++) {
            if (kitCoverage(b, x, y) < 0.5f)
              continue;
            int32_t px = left + x + pass, py = baseline - slot->bitmap_top + y + pass;
            if (px >= 0 && px < width && py >= 0 && py < height)
              image.pixels[(size_t)(py * width + px)] = colour;
          }
        }
      }
      out->push_back(std::move(image));
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return true;
#else
  (void)out;
  *error = "qzkit was built without FreeType (libfreetype-dev)";
  return false;
#endif
}

namespace {

constexpr int32_t KIT_SYSTEM_LATIN_PIXELS = 15;   // DejaVu Sans
constexpr int32_t KIT_SYSTEM_CHINESE_PIXELS = 15; // AR PL UMing: its hand-made bitmaps

struct kit_system_glyph {
  char32_t code;
  int32_t w, h, left, top, advance; // top: of the bitmap above the baseline (FreeType's)
  std::vector<uint8_t> coverage;
};

} // namespace

bool kitFontBuildSystemFont(const std::vector<char32_t>& characters, kit_bytes* out, std::string* error) {
#if QZ_HAVE_FREETYPE
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "FreeType does not start";
    return false;
  }
  FT_Face chinese, latin;
  const std::string latin_path = std::string(KIT_LATIN_FONT_DIR) + "DejaVuSans.ttf";
  if (!kitOpenChineseFace(library, &chinese, error)) {
    FT_Done_FreeType(library);
    return false;
  }
  if (FT_New_Face(library, latin_path.c_str(), 0, &latin) != 0) {
    *error = "cannot open the Latin font " + latin_path + " (fonts-dejavu-core)";
    FT_Done_Face(chinese);
    FT_Done_FreeType(library);
    return false;
  }
  FT_Set_Pixel_Sizes(latin, 0, KIT_SYSTEM_LATIN_PIXELS);
  FT_Set_Pixel_Sizes(chinese, 0, KIT_SYSTEM_CHINESE_PIXELS);
  int32_t ascent = 0, descent = 0;
  for (FT_Face f : {latin, chinese}) {
    ascent = std::max(ascent, (int32_t)((f->size->metrics.ascender + 63) >> 6));
    descent = std::max(descent, (int32_t)((-f->size->metrics.descender + 63) >> 6));
  }
  std::vector<kit_system_glyph> glyphs;
  bool ok = true;
  for (char32_t c : characters) {
    // Punctuation and signs from U+2000 on (the ellipsis, full-width marks) and every Chinese
    // character from the Chinese font; Latin from DejaVu.
    FT_Face face = c >= 0x2000 && FT_Get_Char_Index(chinese, c) ? chinese : latin;
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (!index)
      index = FT_Get_Char_Index(face = face == latin ? chinese : latin, c);
    // The Chinese face's hand-made bitmaps are crisper than its outlines at this size.
    const FT_Int32 flags = face == chinese ? FT_LOAD_RENDER : FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;
    if (!index || FT_Load_Glyph(face, index, flags) != 0) {
      *error = "no font has a glyph for U+" + std::to_string((uint32_t)c);
      ok = false;
      break;
    }
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& b = g->bitmap;
    kit_system_glyph s{c, (int32_t)b.width, (int32_t)b.rows, g->bitmap_left, g->bitmap_top,
                       (int32_t)((g->advance.x + 32) >> 6), {}};
    if (s.w > PLAT_SYSFONT_SIDE_MAX || s.h > PLAT_SYSFONT_SIDE_MAX || s.advance > PLAT_SYSFONT_SIDE_MAX) {
      *error = "the glyph of U+" + std::to_string((uint32_t)c) + " is too large";
      ok = false;
      break;
    }
    for (int32_t y = 0; y < s.h; y++)
      for (int32_t x = 0; x < s.w; x++)
        s.coverage.push_back((uint8_t)(kitCoverage(b, x, y) * 255.0f + 0.5f));
    glyphs.push_back(std::move(s));
  }
  FT_Done_Face(latin);
  FT_Done_Face(chinese);
  FT_Done_FreeType(library);
  if (!ok)
    return false;
  const int32_t line = ascent + descent + 1;
  if (glyphs.empty() || (int32_t)glyphs.size() > PLAT_SYSFONT_GLYPHS_MAX || line > PLAT_SYSFONT_SIDE_MAX) {
    *error = "the system font would hold " + std::to_string(glyphs.size()) + " glyphs in lines of " +
             std::to_string(line) + " pixels";
    return false;
  }
  out->data.clear();
  kitPutBytes(out, PLAT_SYSFONT_MAGIC, 4);
  kitPut16(out, PLAT_SYSFONT_VERSION);
  kitPut16(out, (uint32_t)glyphs.size());
  kitPut8(out, (uint32_t)line);
  kitPut8(out, (uint32_t)ascent);
  kitPut16(out, 0);
  size_t coverage = 0;
  for (const kit_system_glyph& g : glyphs)
    coverage += g.coverage.size();
  kitPut32(out, (uint32_t)coverage);
  uint32_t offset = 0;
  for (const kit_system_glyph& g : glyphs) {
    kitPut32(out, (uint32_t)g.code);
    kitPut32(out, offset);
    kitPut8(out, (uint32_t)g.w);
    kitPut8(out, (uint32_t)g.h);
    kitPut8(out, (uint32_t)(uint8_t)(int8_t)std::clamp(g.left, -128, 127));
    kitPut8(out, (uint32_t)(uint8_t)(int8_t)std::clamp(ascent - g.top, -128, 127));
    kitPut8(out, (uint32_t)g.advance);
    kitPutZeros(out, 3);
    offset += (uint32_t)g.coverage.size();
  }
  for (const kit_system_glyph& g : glyphs)
    kitPutBytes(out, g.coverage.data(), g.coverage.size());
  return true;
#else
  (void)characters;
  (void)out;
  *error = "qzkit was built without FreeType (libfreetype-dev)";
  return false;
#endif
}

void kitFontProduceImages(const kit_group_row& row, std::vector<kit_image>* out) {
  static std::vector<kit_image> glyphs;
  static int state = 0; // 0 not rendered, 1 rendered, -1 failed
  if (state == 0) {
    std::string error;
    state = kitFontBuildImageGlyphs(&glyphs, &error) ? 1 : -1;
    if (state < 0)
      fprintf(stderr, "qzkit: image fonts: %s; writing placeholder glyphs\n", error.c_str());
  }
  if (state < 0 || row.first < 0 || row.first + row.count > (int32_t)glyphs.size()) {
    kitArtFonts(row, out);
    return;
  }
  for (int32_t i = 0; i < row.count; i++)
    out->push_back(glyphs[(size_t)(row.first + i)]);
}
