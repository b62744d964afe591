// help_rich.cpp: the rich text of the message window, the briefing and the tooltips: tokens,
// lines with their markup, links and pictures, counted or drawn through the scroll window.
#include <cstring>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "ui/help.h"

int32_t rich_text_x, rich_text_top;
int32_t rich_text_blocks;
int32_t rich_panel_blocks;
int32_t rich_lines_shown;
int32_t rich_line_count;
int32_t help_scroll_line;
int32_t rich_scroll_max;
int32_t rich_thumb_dragging;
int32_t rich_thumb_offset;
int32_t rich_text_font;
int32_t rich_link_font;
int32_t rich_token_length;
int32_t help_link_count;
help_link help_links[HELP_LINKS_MAX];

namespace {

constexpr int32_t RICH_SPACE_WIDTH = 4;   // a space before a token's word
constexpr int32_t RICH_DOUBLE_WIDTH = 12; // a double-byte character, measured and drawn
constexpr int32_t RICH_NO_GLYPH = 6;      // a drawn single-byte character without a glyph
constexpr int32_t RICH_LINK_BASE = 12;    // a link token's width before its word
constexpr int32_t RICH_INDENT = 50;       // the line after "@P"
constexpr int32_t RICH_MARGIN = 12;       // the usable width is the given width less this
constexpr int32_t RICH_NUMBER_DIGITS = 6; // digits of a topic or picture number that count
constexpr int32_t RICH_NUMBER_NONE = 999999; // a longer number: names nothing

int isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the digits at s and their count (at most RICH_TOKEN_SPAN of them); a number of
// more than RICH_NUMBER_DIGITS digits is RICH_NUMBER_NONE.
int32_t readNumber(const char* s, int32_t* length) {
  int32_t value = 0, n = 0;
  while (n < RICH_TOKEN_SPAN && isDigit(s[n])) {
    if (n < RICH_NUMBER_DIGITS)
      value = value * 10 + (s[n] - '0');
    n++;
  }
  *length = n;
  return n > RICH_NUMBER_DIGITS ? RICH_NUMBER_NONE : value;
}

// Length of the markup code at s: 2 for "@P" and "@L", 2 + digits for "@G" with digits; 0
// when s starts none.
int32_t markupLength(const char* s) {
  if (s[0] != '@')
    return 0;
  if (s[1] == 'P' || s[1] == 'L')
    return 2;
  if (s[1] == 'G' && isDigit(s[2])) {
    int32_t digits = 0;
    readNumber(s + 2, &digits);
    return 2 + digits;
  }
  return 0;
}

// 1 when s starts a link: "@" and a digit.
int isLink(const char* s) { return s[0] == '@' && isDigit(s[1]); }

} // namespace

int32_t helpPictureImage(int32_t n) {
  if (n < 1 || n >= IMAGE_COUNT)
    return 0;
  const int32_t base = image_groups[HELP_PICTURE_GROUP];
  if (base <= 0)
    return 0;
  const int32_t image = base + n - 1;
  if (image >= IMAGE_COUNT)
    return 0;
  for (int32_t g = 0; g < GFX_IMAGE_GROUPS; g++)
    if (image_groups[g] > base && image_groups[g] <= image)
      return 0;
  return image;
}

namespace {

// Draws the double-byte character (lead, trail) at (x, y) in the colours of the fonts: links
// red over pale, other text cream over a dark shadow, tooltips in draw_colour alone.
void drawDoubleByte(uint8_t lead, uint8_t trail, int32_t x, int32_t y, int link) {
  const char pair[3] = {(char)lead, (char)trail, 0};
  // The text routines keep their own counts; a character drawn here is not part of them.
  const int32_t advance = text_advance, index = text_char_index;
  const uint16_t colour = draw_colour;
  if (rich_text_font == txtFont(FONT_SMALL_TOOLTIP))
    txtDraw(pair, x, y, txtFont(FONT_SMALL_TOOLTIP), colour);
  else
    txtDraw(pair, x, y, txtFont(link ? FONT_NORMAL_RED : FONT_NORMAL_CREAM), colour);
  text_advance = advance;
  text_char_index = index;
  draw_colour = colour;
}

} // namespace

// ============================================================================
// Links
// ============================================================================

int32_t helpTopicExists(int32_t topic) {
  if (topic < 0 || topic >= TXT_TOPICS)
    return 0;
  const message_topic& t = message_topics[topic];
  return t.width_blocks > 0 && t.height_blocks > 0;
}

void helpAddLink(int32_t topic, int32_t x1, int32_t x2, int32_t y) {
  if (help_link_count >= HELP_LINKS_MAX || !helpTopicExists(topic))
    return;
  help_links[help_link_count++] = {x1, x2, y - 1, y + 13, topic};
}

int32_t helpFindLink() {
  if (!mouse_left_pressed)
    return -1;
  for (int32_t i = 0; i < help_link_count; i++) {
    const help_link& l = help_links[i];
    if (mouse_x >= l.x1 && mouse_x <= l.x2 && mouse_y >= l.y1 && mouse_y <= l.y2)
      return l.topic;
  }
  return -1;
}

void helpClearLinks() {
  help_link_count = 0;
  std::memset(help_links, 0, sizeof help_links);
}

// ============================================================================
// Tokens and lines
// ============================================================================

int32_t helpMeasureToken(const char* text) {
  int32_t width = 0, i = 0;
  while (i < RICH_TOKEN_SPAN && text[i] == ' ') {
    width += RICH_SPACE_WIDTH;
    i++;
  }
  if (i >= RICH_TOKEN_SPAN || text[i] == 0) {
    rich_token_length = i;
    return width;
  }
  if (int32_t m = markupLength(text + i)) {
    rich_token_length = i + m; // a code of its own, which takes no room
    return 0;
  }
  if (isLink(text + i)) {
    int32_t digits = 0;
    readNumber(text + i + 1, &digits);
    int32_t k = i + 1 + digits;
    width += RICH_LINK_BASE;
    // The word two bytes at a time up to the next space; a last odd byte counts as a pair.
    while (k < RICH_TOKEN_SPAN && text[k] && text[k] != ' ') {
      k += text[k + 1] && text[k + 1] != ' ' ? 2 : 1;
      width += RICH_DOUBLE_WIDTH;
    }
    rich_token_length = k;
    return width;
  }
  while (i < RICH_TOKEN_SPAN) {
    const uint8_t c = (uint8_t)text[i];
    if (c == 0 || c == ' ')
      break;
    if (c >= 0x80) {
      // A double-byte character ends the token; a lead byte at the text's end is taken alone.
      i += text[i + 1] ? 2 : 1;
      width += RICH_DOUBLE_WIDTH;
      break;
    }
    if (c == '@') {
      if (markupLength(text + i))
        break; // the code is the next token
      i++;     // an "@" inside a word takes no room
      continue;
    }
    if (c > ' ')
      width += txtCharWidth(c, rich_text_font);
    i++;
  }
  rich_token_length = i;
  return width;
}

int32_t helpDrawGlyph(int32_t font, uint8_t c, int32_t x, int32_t y, int32_t measure) {
  if (glyph_map[c] == 0)
    return RICH_NO_GLYPH;
  if (measure)
    return txtCharWidth(c, font) - 1;
  return txtDrawGlyphImage(font, c, x, y);
}

void helpDrawLine(const char* line, int32_t x, int32_t y, int32_t measure) {
  int32_t pen = x;
  int32_t i = 0;
  while (i < TXT_LINE_BUFFER && line[i]) {
    const uint8_t c = (uint8_t)line[i];
    if (isLink(line + i) && (i == 0 || line[i - 1] == ' ')) {
      int32_t digits = 0;
      const int32_t topic = readNumber(line + i + 1, &digits);
      int32_t start = i + 1 + digits, end = start, width = 0;
      while (end < TXT_LINE_BUFFER && line[end] && line[end] != ' ') {
        const uint8_t w = (uint8_t)line[end];
        if (w >= 0x80) {
          if (!line[end + 1])
            break;
          width += RICH_DOUBLE_WIDTH;
          end += 2;
        } else {
          width += w >= ' ' ? txtCharWidth(w, rich_text_font) : 0;
          end++;
        }
      }
      // The box covers what is drawn: the space before the word, then the word.
      helpAddLink(topic, pen - 2, pen + RICH_NO_GLYPH + width + 2, y);
      pen += helpDrawGlyph(rich_link_font, ' ', pen, y, measure);
      for (int32_t k = start; k < end;) {
        const uint8_t w = (uint8_t)line[k];
        if (w >= 0x80) {
          if (!measure)
            drawDoubleByte(w, (uint8_t)line[k + 1], pen, y, 1);
          pen += RICH_DOUBLE_WIDTH;
          k += 2;
        } else {
          if (w >= ' ' && w != '@')
            pen += helpDrawGlyph(rich_link_font, w, pen, y, measure);
          k++;
        }
      }
      i = end;
      continue;
    }
    if (c < ' ' || c == '@') {
      i++; // formatting bytes and a lone "@" draw nothing and take no room
      continue;
    }
    if (c >= 0x80) {
      if (!line[i + 1])
        break;
      if (!measure)
        drawDoubleByte(c, (uint8_t)line[i + 1], pen, y, 0);
      pen += RICH_DOUBLE_WIDTH;
      i += 2;
      continue;
    }
    pen += helpDrawGlyph(rich_text_font, c, pen, y, measure);
    i++;
  }
}

// ============================================================================
// The layout
// ============================================================================

void helpDrawRichText(const char* text, int32_t x, int32_t y, int32_t width, int32_t measure) {
  if (measure)
    rich_line_count = 0;
  if (!text)
    return;
  const int32_t usable = width - RICH_MARGIN;
  const char* p = text;
  int32_t pen_y = y;
  int32_t indent_next = 0;
  int32_t empty_lines = 0;  // lines a picture keeps empty, still to come
  int32_t picture = 0;      // image number of the scheduled picture, 0 none
  int32_t picture_line = 0; // the line at whose end it is drawn
  for (int32_t line = 0; line < RICH_LINES_MAX; line++) {
    if (*p == 0 && empty_lines == 0 && picture == 0)
      break;
    if (!measure && line >= help_scroll_line + rich_lines_shown)
      break; // nothing further is drawn
    const int32_t indent = indent_next ? RICH_INDENT : 0;
    indent_next = 0;
    int32_t used = indent;
    int32_t stored = 0;
    int ended = 0;
    while (!ended && used < usable) {
      if (empty_lines > 0) {
        empty_lines--;
        break;
      }
      if (*p == 0)
        break;
      const int32_t token_width = helpMeasureToken(p);
      const char* token_end = p + rich_token_length;
      if (used + token_width >= usable)
        break; // the token starts the next line; one wider than the line is never placed
      used += token_width;
      while (p < token_end) {
        if (*p == ' ' && stored == 0) {
          p++; // spaces at the start of a line take room but are not stored
          continue;
        }
        if (int32_t m = markupLength(p)) {
          if (p[1] == 'P') {
            indent_next = 1;
          } else if (p[1] == 'G') {
            int32_t digits = 0;
            const int32_t image = helpPictureImage(readNumber(p + 2, &digits));
            if (image) {
              const int32_t reserved = images[image].height / RICH_LINE_HEIGHT + 2;
              picture = image;
              // Met on the first line it is drawn there; later, one line lower.
              picture_line = line == 0 ? 0 : line + 1;
              empty_lines = line == 0 ? reserved : reserved + 1;
            }
          }
          p += m;
          ended = 1;
          break;
        }
        const int pair = (uint8_t)*p >= 0x80 && p[1] && p + 1 < token_end;
        if (stored + (pair ? 2 : 1) > TXT_LINE_BUFFER - 1) {
          ended = 1; // the line buffer is full: the rest of the token starts the next line
          break;
        }
        text_line_buffer[stored++] = *p++;
        if (pair)
          text_line_buffer[stored++] = *p++;
      }
    }
    text_line_buffer[stored] = 0;
    if (measure) {
      helpDrawLine(text_line_buffer, x + indent, pen_y, 1);
      rich_line_count++;
    } else if (line >= help_scroll_line) {
      helpDrawLine(text_line_buffer, x + indent, pen_y, 0);
      pen_y += RICH_LINE_HEIGHT;
      text_line_y += RICH_LINE_HEIGHT;
    }
    if (picture && line == picture_line) {
      if (!measure) {
        // Centred in the panel, its top 8 pixels below the line; a line scrolled off above
        // the panel places it partly above, where the clip rectangle cuts it.
        const int32_t px = (rich_text_blocks * 16 - images[picture].width - 4) / 2 + x - 4;
        const int32_t py = y + (line - help_scroll_line + 1) * RICH_LINE_HEIGHT + 8;
        gfxDrawImage(picture, px, py);
      }
      picture = 0;
    }
  }
}
