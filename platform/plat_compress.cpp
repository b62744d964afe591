// plat_compress.cpp: implode and explode of the imploded data format, and its CRC-32.
#include "plat_compress.h"

#include <cstdlib>
#include <cstring>

namespace {

// ============================================================================
// The fixed codes
// ============================================================================

constexpr int LEN_SYMBOLS = 16;
constexpr int DIST_SYMBOLS = 64;
constexpr int32_t END_LENGTH = 519; // the length value that ends a stream

// Length symbols in the order of their base lengths; a symbol covers base .. base + 2^extra - 1.
constexpr uint16_t len_base[LEN_SYMBOLS] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr uint8_t len_extra[LEN_SYMBOLS] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr uint8_t len_bits[LEN_SYMBOLS] = {3, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};

// Distance symbols (the high six bits of distance - 1): 1 of 2 bits, 2 of 4, 4 of 5, 15 of 6,
// 26 of 7 and 16 of 8.
constexpr uint8_t distBits(int s) {
  return s < 1 ? 2 : s < 3 ? 4 : s < 7 ? 5 : s < 22 ? 6 : s < 48 ? 7 : 8;
}

// A code as it lies in the stream: its first bit in bit 0 of value.
struct stream_code {
  uint16_t value;
  uint8_t bits;
};

// Decoding table entry for the next 8 stream bits: the symbol and the bits its code takes.
struct decode_entry {
  uint8_t symbol;
  uint8_t bits;
};

struct code_tables {
  stream_code len[LEN_SYMBOLS];
  stream_code dist[DIST_SYMBOLS];
  decode_entry len_decode[256];
  decode_entry dist_decode[256];
  uint8_t len_symbol[END_LENGTH + 1]; // symbol of each length value 2..519
};

// Canonical codes from the code lengths (shorter codes first, then by symbol), sent with every
// bit inverted and the code's first bit first.
void buildCodes(const uint8_t* bits, int count, stream_code* out, decode_entry* decode) {
  uint32_t code = 0;
  for (int n = 1; n <= 8; n++) {
    for (int s = 0; s < count; s++) {
      if (bits[s] != n)
        continue;
      uint32_t inverted = ~code & ((1u << n) - 1);
      uint32_t value = 0;
      for (int b = 0; b < n; b++)
        if (inverted & (1u << (n - 1 - b)))
          value |= 1u << b;
      out[s] = {(uint16_t)value, (uint8_t)n};
      for (uint32_t e = value; e < 256; e += 1u << n)
        decode[e] = {(uint8_t)s, (uint8_t)n};
      code++;
    }
    code <<= 1;
  }
}

code_tables makeTables() {
  code_tables t = {};
  uint8_t dist_bits[DIST_SYMBOLS];
  for (int s = 0; s < DIST_SYMBOLS; s++)
    dist_bits[s] = distBits(s);
  buildCodes(len_bits, LEN_SYMBOLS, t.len, t.len_decode);
  buildCodes(dist_bits, DIST_SYMBOLS, t.dist, t.dist_decode);
  for (int s = 0; s < LEN_SYMBOLS; s++)
    for (int32_t v = len_base[s]; v < len_base[s] + (1 << len_extra[s]) && v <= END_LENGTH; v++)
      t.len_symbol[v] = (uint8_t)s;
  return t;
}

const code_tables& tables() {
  static const code_tables t = makeTables();
  return t;
}

// ============================================================================
// Bits
// ============================================================================

// Writes bits from the low end of each byte; refuses to pass the capacity.
struct bit_writer {
  uint8_t* out;
  size_t capacity;
  size_t used;
  uint32_t buffer; // pending bits, the oldest in bit 0
  int count;       // pending bits, below 8 between calls
  int full;        // a byte did not fit

  void put(uint32_t value, int bits) {
    buffer |= value << count;
    count += bits;
    while (count >= 8) {
      emit((uint8_t)buffer);
      buffer >>= 8;
      count -= 8;
    }
  }
  void emit(uint8_t byte) {
    if (used < capacity)
      out[used++] = byte;
    else
      full = 1;
  }
  void flush() {
    if (count > 0)
      emit((uint8_t)buffer);
    buffer = 0;
    count = 0;
  }
};

// Reads bits from the low end of each byte; past the end it reports, never reads.
struct bit_reader {
  const uint8_t* in;
  size_t length;
  size_t pos;      // next byte to load
  uint32_t buffer; // loaded bits, the next in bit 0
  int count;

  // Makes at least n (<= 16) bits available; 0 when the input has fewer left.
  int need(int n) {
    while (count < n) {
      if (pos >= length)
        return 0;
      buffer |= (uint32_t)in[pos++] << count;
      count += 8;
    }
    return 1;
  }
  // The next up to 8 bits without taking them; missing bits read as 0.
  uint32_t peek8() {
    while (count < 8 && pos < length) {
      buffer |= (uint32_t)in[pos++] << count;
      count += 8;
    }
    return buffer & 0xff;
  }
  uint32_t take(int n) {
    uint32_t v = buffer & ((1u << n) - 1);
    buffer >>= n;
    count -= n;
    return v;
  }
};

// ============================================================================
// Implode
// ============================================================================

constexpr int HASH_BITS = 14;
constexpr int HASH_SIZE = 1 << HASH_BITS;
constexpr int WINDOW_MAX = 4096;
constexpr int CHAIN_MAX = 96;       // chain links followed per position
constexpr size_t SHORT_DIST_MAX = 256; // farthest copy of length 2

// The compression work area: hash heads of three-byte strings, the chain of earlier positions
// with the same hash, and the last position of every two-byte string.
struct implode_work {
  int32_t head[HASH_SIZE];
  int32_t prev[WINDOW_MAX];
  int32_t pair[65536];
};

uint32_t hash3(const uint8_t* p) {
  uint32_t v = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
  return (v * 2654435761u) >> (32 - HASH_BITS);
}

struct match {
  size_t length; // 0 none
  size_t dist;
};

struct implode_state {
  const uint8_t* src;
  size_t length;
  size_t window; // largest distance
  implode_work* work;
  size_t inserted; // positions 0..inserted - 1 are in the tables
};

void insertUpTo(implode_state& st, size_t end) {
  implode_work& w = *st.work;
  for (; st.inserted < end; st.inserted++) {
    size_t i = st.inserted;
    if (i + 1 < st.length)
      w.pair[st.src[i] << 8 | st.src[i + 1]] = (int32_t)i;
    if (i + 2 < st.length) {
      uint32_t h = hash3(st.src + i);
      w.prev[i % WINDOW_MAX] = w.head[h];
      w.head[h] = (int32_t)i;
    }
  }
}

// The longest earlier copy of the bytes at pos (the nearest among equals).
match findMatch(implode_state& st, size_t pos) {
  insertUpTo(st, pos);
  match best = {0, 0};
  const uint8_t* s = st.src;
  size_t limit = st.length - pos;
  if (limit > PLAT_IMPLODE_MAX_LENGTH)
    limit = PLAT_IMPLODE_MAX_LENGTH;
  if (limit < 2)
    return best;
  if (limit >= 3) {
    int32_t cand = st.work->head[hash3(s + pos)];
    for (int steps = 0; cand >= 0 && steps < CHAIN_MAX; steps++) {
      size_t c = (size_t)cand;
      if (c >= pos || pos - c > st.window)
        break;
      if (s[c + best.length] == s[pos + best.length] || best.length == 0) {
        size_t n = 0;
        while (n < limit && s[c + n] == s[pos + n])
          n++;
        if (n > best.length) {
          best = {n, pos - c};
          if (n == limit)
            break;
        }
      }
      int32_t next = st.work->prev[c % WINDOW_MAX];
      if (next >= cand)
        break; // the slot was reused by a later position
      cand = next;
    }
    if (best.length >= 3)
      return best;
  }
  int32_t p2 = st.work->pair[s[pos] << 8 | s[pos + 1]];
  if (p2 >= 0 && (size_t)p2 < pos && pos - (size_t)p2 <= SHORT_DIST_MAX)
    return {2, pos - (size_t)p2};
  return {0, 0};
}

void putLiteral(bit_writer& bw, uint8_t byte) { bw.put((uint32_t)byte << 1, 9); }

void putCopy(bit_writer& bw, size_t length, size_t dist, int dict_bits) {
  const code_tables& t = tables();
  int s = t.len_symbol[length];
  bw.put(1, 1);
  bw.put(t.len[s].value, t.len[s].bits);
  if (len_extra[s])
    bw.put((uint32_t)(length - len_base[s]), len_extra[s]);
  int low = length == 2 ? 2 : dict_bits;
  size_t d = dist - 1;
  int ds = (int)(d >> low);
  bw.put(t.dist[ds].value, t.dist[ds].bits);
  bw.put((uint32_t)(d & ((1u << low) - 1)), low);
}

} // namespace

int32_t platImplode(const void* src, size_t length, void* dst, size_t capacity, size_t* packed_length,
                    int32_t dict_bits) {
  *packed_length = 0;
  if (dict_bits < 4 || dict_bits > 6 || (!src && length) || (!dst && capacity))
    return PLAT_COMPRESS_CORRUPT;
  implode_work* work = static_cast<implode_work*>(std::malloc(sizeof(implode_work)));
  if (!work)
    return PLAT_COMPRESS_NO_MEMORY;
  std::memset(work->head, 0xff, sizeof(work->head));
  std::memset(work->prev, 0xff, sizeof(work->prev));
  std::memset(work->pair, 0xff, sizeof(work->pair));
  bit_writer bw = {static_cast<uint8_t*>(dst), capacity, 0, 0, 0, 0};
  bw.put(0, 8); // binary literals
  bw.put((uint32_t)dict_bits, 8);
  implode_state st = {static_cast<const uint8_t*>(src), length, (size_t)64 << dict_bits, work, 0};
  size_t pos = 0;
  match cur = length ? findMatch(st, 0) : match{0, 0};
  while (pos < length && !bw.full) {
    if (cur.length < 2) {
      putLiteral(bw, st.src[pos]);
      pos++;
      if (pos < length)
        cur = findMatch(st, pos);
      continue;
    }
    // One step of lazy matching: a longer copy at the next byte wins over this one.
    match next = pos + 1 < length ? findMatch(st, pos + 1) : match{0, 0};
    if (next.length > cur.length) {
      putLiteral(bw, st.src[pos]);
      pos++;
      cur = next;
      continue;
    }
    putCopy(bw, cur.length, cur.dist, dict_bits);
    pos += cur.length;
    cur = pos < length ? findMatch(st, pos) : match{0, 0};
  }
  std::free(work);
  // The end code: the longest length symbol with every extra bit set.
  const code_tables& t = tables();
  int es = t.len_symbol[END_LENGTH];
  bw.put(1, 1);
  bw.put(t.len[es].value, t.len[es].bits);
  bw.put((uint32_t)(END_LENGTH - len_base[es]), len_extra[es]);
  bw.flush();
  *packed_length = bw.used;
  return bw.full ? PLAT_COMPRESS_NO_ROOM : PLAT_COMPRESS_OK;
}

int32_t platExplode(const void* src, size_t packed_length, void* dst, size_t capacity, size_t* length) {
  *length = 0;
  if ((!src && packed_length) || (!dst && capacity))
    return PLAT_COMPRESS_CORRUPT;
  const uint8_t* in = static_cast<const uint8_t*>(src);
  if (packed_length < 2)
    return PLAT_COMPRESS_TRUNCATED;
  // Only binary literals are written by this program and by the game's files.
  if (in[0] != 0 || in[1] < 4 || in[1] > 6)
    return PLAT_COMPRESS_CORRUPT;
  const int dict_bits = in[1];
  const code_tables& t = tables();
  uint8_t* out = static_cast<uint8_t*>(dst);
  size_t used = 0;
  bit_reader br = {in + 2, packed_length - 2, 0, 0, 0};
  for (;;) {
    if (!br.need(1))
      break;
    if (br.take(1) == 0) {
      if (!br.need(8))
        break;
      uint8_t byte = (uint8_t)br.take(8);
      if (used >= capacity) {
        *length = used;
        return PLAT_COMPRESS_NO_ROOM;
      }
      out[used++] = byte;
      continue;
    }
    decode_entry le = t.len_decode[br.peek8()];
    if (!br.need(le.bits))
      break;
    br.take(le.bits);
    int32_t len = len_base[le.symbol];
    if (len_extra[le.symbol]) {
      if (!br.need(len_extra[le.symbol]))
        break;
      len += (int32_t)br.take(len_extra[le.symbol]);
    }
    if (len == END_LENGTH) {
      *length = used;
      return PLAT_COMPRESS_OK;
    }
    decode_entry de = t.dist_decode[br.peek8()];
    if (!br.need(de.bits))
      break;
    br.take(de.bits);
    int low = len == 2 ? 2 : dict_bits;
    if (!br.need(low))
      break;
    size_t dist = ((size_t)de.symbol << low) + br.take(low) + 1;
    if (dist > used) {
      *length = used;
      return PLAT_COMPRESS_CORRUPT;
    }
    if ((size_t)len > capacity - used) {
      *length = used;
      return PLAT_COMPRESS_NO_ROOM;
    }
    // Byte by byte: a copy may overlap the bytes it writes.
    for (int32_t i = 0; i < len; i++, used++)
      out[used] = out[used - dist];
  }
  *length = used;
  return PLAT_COMPRESS_TRUNCATED;
}

uint32_t platCrc32(uint32_t crc, const void* data, size_t length) {
  static const struct crc_table {
    uint32_t v[256];
    crc_table() {
      for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int k = 0; k < 8; k++)
          c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        v[i] = c;
      }
    }
  } table;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  crc = ~crc;
  for (size_t i = 0; i < length; i++)
    crc = table.v[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}
