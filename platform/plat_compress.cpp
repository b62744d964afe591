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
  uint8_t len_cost[END_LENGTH + 1];   // bits of a copy's flag, length code and extra bits
  uint8_t dist_cost[DIST_SYMBOLS];    // bits of each distance code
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
  for (int32_t v = 2; v <= END_LENGTH; v++)
    t.len_cost[v] = (uint8_t)(1 + len_bits[t.len_symbol[v]] + len_extra[t.len_symbol[v]]);
  for (int s = 0; s < DIST_SYMBOLS; s++)
    t.dist_cost[s] = dist_bits[s];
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
  uint64_t buffer; // pending bits, the oldest in bit 0
  int count;       // pending bits, below 32 between calls
  int full;        // a byte did not fit

  // At most 32 bits at a time.
  void put(uint32_t value, int bits) {
    buffer |= (uint64_t)value << count;
    count += bits;
    if (count < 32)
      return;
    if (capacity - used >= 4) {
      const uint32_t word = (uint32_t)buffer;
      std::memcpy(out + used, &word, 4);
      used += 4;
    } else {
      for (int i = 0; i < 4; i++)
        emit((uint8_t)(buffer >> (8 * i)));
    }
    buffer >>= 32;
    count -= 32;
  }
  void emit(uint8_t byte) {
    if (used < capacity)
      out[used++] = byte;
    else
      full = 1;
  }
  void flush() {
    for (; count > 0; count -= 8) {
      emit((uint8_t)buffer);
      buffer >>= 8;
    }
    buffer = 0;
    count = 0;
  }
};

// Reads bits from the low end of each byte; past the end it reports, never reads.
struct bit_reader {
  const uint8_t* in;
  size_t length;
  size_t pos;      // next byte to load
  uint64_t buffer; // loaded bits, the next in bit 0
  int count;

  // Loads as many whole bytes as fit: at least 57 bits unless the input ends first.
  void refill() {
    if (length - pos >= 8) {
      uint64_t word;
      std::memcpy(&word, in + pos, 8);
      buffer |= word << count;
      pos += (size_t)(63 - count) >> 3;
      count |= 56;
      return;
    }
    while (count <= 56 && pos < length) {
      buffer |= (uint64_t)in[pos++] << count;
      count += 8;
    }
  }
  uint32_t peek8() const { return (uint32_t)buffer & 0xff; } // missing bits read as 0
  uint32_t take(int n) {
    uint32_t v = (uint32_t)buffer & ((1u << n) - 1);
    buffer >>= n;
    count -= n;
    return v;
  }
};

// ============================================================================
// Implode
// ============================================================================
//
// The codes are fixed, so the bits of every literal and copy are known before anything is
// written: over a stretch of the input the parse finds the cheapest chain of literals and
// copies as a shortest path from position to position, from the copies known at every
// position (for each length, the nearest copy that long: its distance code is the cheapest).
//
// Runs are handled apart, since the game's blocks are mostly runs: a position with four equal
// bytes ahead, or three pairs of two alternating bytes, is a run position. Its copies are the
// run itself one period back and the earlier runs of the same bytes, aligned on their ends so
// that the bytes after both runs are compared; a run's positions share those (worked out once
// per run). Every other position goes into a binary tree of the window's positions ordered by
// the bytes that follow them, the newest at the root: putting a position in walks from the root
// to older positions and meets, for each length, the nearest copy that long. Copies of length 2
// come from the last position of the same two bytes. A copy of NICE_LENGTH or more ends the
// stretch and is taken as it stands.

constexpr size_t TREE_SLOTS = 4096;    // positions kept in the tree: copies from it reach 4,095 back
constexpr int TREE_DEPTH = 16;         // tree nodes met per position at most
constexpr int HEAD_BITS_MAX = 12;      // tree roots, by the first three bytes
constexpr int PAIR_BITS_MAX = 12;      // last positions of two-byte strings
constexpr size_t SHORT_DIST_MAX = 256; // farthest copy of length 2
constexpr size_t NICE_LENGTH = 32;     // a copy this long is taken without a search
constexpr size_t SKIP_COMPARE = 32;    // bytes compared when the positions a copy covers go in the tree
constexpr size_t RELAX_ALL = 16;       // copies up to this long end at every length; longer ones
                                       // only where their length code grows, and at their end
constexpr size_t RUN_MIN = 4;          // equal bytes ahead that make a run position
constexpr int RUNS_MAX = 32;           // earlier runs kept per run
constexpr int RUNS_NEAR = 16;          // runs of the same bytes looked at per run
constexpr int RUNS_TAILED = 64;        // ... of those also followed by the same three bytes
constexpr size_t RUN_RING = 2048;      // runs kept: more than start in the window
constexpr size_t RUN_KEYS = 1024;      // last runs by hashed key
constexpr size_t STRETCH = 8192;       // positions of one shortest-path search
constexpr size_t IDLE_MAX = 32;        // positions in a row without a copy before some are passed over
constexpr size_t IDLE_STEP = 16;       // one more passed over after each further 16
constexpr size_t SKIP_MAX = 8;         // passed over between two searched at most
constexpr int FOUND_MAX = TREE_DEPTH + RUNS_MAX + 2;
constexpr int32_t NO_POS = -1;

// A copy: for a match candidate, the nearest copy for every length up to len.
struct match {
  uint16_t len;
  uint16_t dist;
};

// A run of one byte value or of two alternating ones: [start, end). Its key is its last two
// bytes: runs of the same key and period end in the same bytes.
struct run {
  int32_t start, end;
  int32_t same;      // the number of the last earlier run with the same key and period, -1 none
  int32_t same_tail; // ... and the same three bytes after it
  uint16_t key;
  uint8_t period; // 1 or 2
};

// An earlier run aligned on the current run's end: a copy of m + tail bytes at dist from any
// position m bytes before the current run's end, when m <= length.
struct run_copy {
  uint16_t dist;
  uint16_t length; // the earlier run's length, capped
  uint16_t tail;   // bytes equal after both runs
};

// The work area of one call: the tree (its roots and the pair table sized to the input), the
// runs, and the costs and steps of the shortest path over one stretch.
struct implode_work {
  int32_t* head;                // 1 << head_bits roots, by the first three bytes
  int32_t* pairs;               // 1 << pair_bits: the last position of a two-byte string
  int32_t tree[TREE_SLOTS][2];  // each position's children: smaller bytes ahead, then larger
  run runs[RUN_RING];            // the runs met so far by number, run n in runs[n % RUN_RING]
  size_t runs_count;
  int32_t run_keys[RUN_KEYS];    // the number of the last run of each hashed key and period, -1 none
  int32_t run_tails[RUN_KEYS];   // ... of each hashed key, period and three bytes after the run
  size_t runs_end;               // end of the last run
  run_copy run_copies[RUNS_MAX]; // of the last run, nearest first, once run_copies_for == runs_count
  int run_copies_count;
  size_t run_copies_for;
  uint32_t cost[STRETCH + PLAT_IMPLODE_MAX_LENGTH + 1]; // bits to reach each position of the stretch
  match step[STRETCH + PLAT_IMPLODE_MAX_LENGTH + 1];    // the token that reaches it (len 1: a literal)
  match tokens[STRETCH + 1];                            // the stretch's tokens, last first
  match found[FOUND_MAX];                               // the copies at this position
  int head_bits, pair_bits;
};

struct implode_state {
  const uint8_t* src;
  size_t length;
  size_t window; // largest distance
  int dict_bits;
  implode_work* work;
  const uint8_t* len_cost;  // tables().len_cost
  const uint8_t* dist_cost; // tables().dist_cost
};

// Bytes equal at a and b, from n on, at most limit.
inline size_t matchLength(const uint8_t* a, const uint8_t* b, size_t n, size_t limit) {
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (uint64_t d = x ^ y)
      return n + (size_t)(__builtin_ctzll(d) >> 3);
    n += 8;
  }
  while (n < limit && a[n] == b[n])
    n++;
  return n;
}

// The run holding position i, or null when i is not a run position. Positions are asked in
// order: a run position past the last run known starts a new run.
const run* runAt(implode_state& st, size_t i) {
  implode_work& w = *st.work;
  if (i < w.runs_end)
    return (size_t)w.runs[(w.runs_count - 1) % RUN_RING].start <= i ? &w.runs[(w.runs_count - 1) % RUN_RING] : nullptr;
  const uint8_t* p = st.src + i;
  const size_t left = st.length - i;
  if (left < RUN_MIN + 2)
    return nullptr;
  size_t period;
  if (matchLength(p, p + 1, 0, RUN_MIN - 1) == RUN_MIN - 1)
    period = 1;
  else if (matchLength(p, p + 2, 0, RUN_MIN) == RUN_MIN)
    period = 2;
  else
    return nullptr;
  const size_t end = i + period + matchLength(p, p + period, 0, left - period);
  const uint16_t key = (uint16_t)(st.src[end - 2] << 8 | st.src[end - 1]);
  const uint32_t keyed = (uint32_t)key << 2 | (uint32_t)period;
  int32_t& last = w.run_keys[(keyed * 2654435761u) >> 22 & (RUN_KEYS - 1)];
  uint32_t tail = keyed;
  for (size_t k = end; k < end + 3 && k < st.length; k++)
    tail = tail * 257u + st.src[k];
  int32_t& last_tail = w.run_tails[(tail * 2654435761u) >> 22 & (RUN_KEYS - 1)];
  w.runs[w.runs_count % RUN_RING] = {(int32_t)i, (int32_t)end, last, last_tail, key, (uint8_t)period};
  last = last_tail = (int32_t)w.runs_count;
  w.runs_count++;
  w.runs_end = end;
  return &w.runs[(w.runs_count - 1) % RUN_RING];
}

inline uint32_t headOf(const uint8_t* p, int bits) {
  uint32_t v = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
  return (v * 2654435761u) >> (32 - bits);
}

// Puts pos into the tree as the root of its first three bytes (and into the pair table),
// comparing at most compare bytes. With out, the copies met on the way go there, each longer than
// the one before; returns their count.
int treeInsert(implode_state& st, size_t pos, match* out, size_t compare = PLAT_IMPLODE_MAX_LENGTH) {
  implode_work& w = *st.work;
  const uint8_t* s = st.src;
  const uint8_t* cur = s + pos;
  size_t limit = st.length - pos;
  if (limit > compare)
    limit = compare;
  if (limit < 2)
    return 0;
  int found = 0;
  {
    // Copies of two bytes come from the last position of the same two bytes.
    int32_t* pair = &w.pairs[(((uint32_t)cur[0] << 8 | cur[1]) * 2654435761u) >> (32 - w.pair_bits)];
    const int32_t c = *pair;
    *pair = (int32_t)pos;
    if (out && c != NO_POS && pos - (size_t)c <= SHORT_DIST_MAX && s[c] == cur[0] && s[c + 1] == cur[1])
      out[found++] = {2, (uint16_t)(pos - (size_t)c)};
  }
  if (limit < 3)
    return found;
  int32_t* root = &w.head[headOf(cur, w.head_bits)];
  int32_t cand = *root;
  *root = (int32_t)pos;
  int32_t* lower = &w.tree[pos % TREE_SLOTS][0]; // where the next smaller node goes
  int32_t* higher = &w.tree[pos % TREE_SLOTS][1];
  size_t lower_len = 0, higher_len = 0; // bytes the bounds share with cur
  size_t best = 2;
  for (int depth = 0;; depth++) {
    if (cand == NO_POS || pos - (size_t)cand > st.window || pos - (size_t)cand >= TREE_SLOTS || depth >= TREE_DEPTH) {
      *lower = *higher = NO_POS;
      return found;
    }
    const size_t c = (size_t)cand;
    int32_t* node = w.tree[c % TREE_SLOTS];
    const size_t len = matchLength(s + c, cur, lower_len < higher_len ? lower_len : higher_len, limit);
    if (len > best) {
      best = len;
      if (out)
        out[found++] = {(uint16_t)len, (uint16_t)(pos - c)};
    }
    if (len == limit) {
      // As long as a copy can be (or as far as compared): cur takes the node's place.
      *lower = node[0];
      *higher = node[1];
      return found;
    }
    if (s[c + len] < cur[len]) {
      *lower = cand;
      lower = &node[1];
      cand = *lower;
      lower_len = len;
    } else {
      *higher = cand;
      higher = &node[0];
      cand = *higher;
      higher_len = len;
    }
  }
}

// Puts the positions from..to - 1 into the tree, or into the runs when they are run positions.
void insertPositions(implode_state& st, size_t from, size_t to) {
  const implode_work& w = *st.work;
  for (size_t i = from; i < to; i++) {
    if (runAt(st, i))
      i = (w.runs_end < to ? w.runs_end : to) - 1; // the rest of the run
    else
      treeInsert(st, i, nullptr, SKIP_COMPARE);
  }
}

// The earlier runs of the same bytes aligned on the end of run r (the last run known), each
// longer or sharing more bytes after it than every nearer one: from the nearest runs of the same
// bytes, and from those that are also followed by the same three bytes.
void findRunCopies(implode_state& st, const run& r) {
  implode_work& w = *st.work;
  const uint8_t* s = st.src;
  w.run_copies_count = 0;
  w.run_copies_for = w.runs_count;
  size_t longest = 0, best_tail = 0;
  const int32_t oldest = w.runs_count > RUN_RING ? (int32_t)(w.runs_count - RUN_RING) : 0;
  const size_t tail_limit = st.length - (size_t)r.end < PLAT_IMPLODE_MAX_LENGTH ? st.length - (size_t)r.end
                                                                              : PLAT_IMPLODE_MAX_LENGTH;
  int32_t near = r.same, tailed = r.same_tail; // the next run of each chain, nearest first
  int near_left = RUNS_NEAR, tailed_left = RUNS_TAILED;
  for (;;) {
    if (near < oldest || near_left == 0)
      near = -1;
    if (tailed < oldest || tailed_left == 0)
      tailed = -1;
    const int32_t k = near > tailed ? near : tailed;
    if (k < 0)
      break;
    if (k == near) {
      near = w.runs[k % RUN_RING].same;
      near_left--;
    }
    if (k == tailed) {
      tailed = w.runs[k % RUN_RING].same_tail;
      tailed_left--;
    }
    const run& e = w.runs[k % RUN_RING];
    const size_t dist = (size_t)(r.end - e.end);
    if (dist > st.window)
      break;
    if (e.key != r.key || e.period != r.period)
      continue; // another key of the same hash
    size_t length = (size_t)(e.end - e.start);
    if (length > PLAT_IMPLODE_MAX_LENGTH)
      length = PLAT_IMPLODE_MAX_LENGTH;
    const size_t tail = tail_limit > 0 && s[e.end] == s[r.end] ? matchLength(s + e.end, s + r.end, 1, tail_limit) : 0;
    if (length <= longest && tail <= best_tail)
      continue; // a nearer run is as long and shares as much
    w.run_copies[w.run_copies_count++] = {(uint16_t)dist, (uint16_t)length, (uint16_t)tail};
    if (length > longest)
      longest = length;
    if (tail > best_tail)
      best_tail = tail;
    if (w.run_copies_count == RUNS_MAX)
      break;
  }
}

// The copies at run position pos of run r into out; returns their count.
int findRunMatches(implode_state& st, size_t pos, const run& r, match* out) {
  implode_work& w = *st.work;
  size_t limit = st.length - pos;
  if (limit > PLAT_IMPLODE_MAX_LENGTH)
    limit = PLAT_IMPLODE_MAX_LENGTH;
  if (w.run_copies_for != w.runs_count)
    findRunCopies(st, r);
  const size_t m = (size_t)r.end - pos; // bytes of the run from pos on
  const size_t period = r.period;
  int n = 0;
  size_t best = 1;
  if (pos >= (size_t)r.start + period) {
    best = m < limit ? m : limit;
    out[n++] = {(uint16_t)best, (uint16_t)period};
  }
  for (int k = 0; k < w.run_copies_count && best < limit; k++) {
    // A copy from pos takes the earlier run's last bytes in the same phase as pos.
    const run_copy& c = w.run_copies[k];
    size_t len, from; // copy length, and bytes before the earlier run's end it starts
    if (c.length >= m) {
      from = m;
      len = m + c.tail; // the bytes after both runs too
    } else {
      from = c.length - (m - c.length) % period;
      len = from;
    }
    if (len > limit) {
      len = limit;
      if (m >= limit) {
        from = limit + (m - limit) % period;
        if (from > c.length)
          continue;
      }
    }
    const size_t dist = c.dist - (m - from);
    if (len > best && (len > 2 || dist <= SHORT_DIST_MAX)) {
      out[n++] = {(uint16_t)len, (uint16_t)dist};
      best = len;
    }
  }
  return n;
}

// The copies at pos (also put into the tree or the runs) into out: for each length up to the
// longest, the nearest copy known. Returns their count.
int findMatches(implode_state& st, size_t pos, match* out, bool* in_run) {
  const run* r = runAt(st, pos);
  *in_run = r != nullptr;
  if (r) {
    size_t limit = st.length - pos;
    if (limit > PLAT_IMPLODE_MAX_LENGTH)
      limit = PLAT_IMPLODE_MAX_LENGTH;
    return limit < 2 ? 0 : findRunMatches(st, pos, *r, out);
  }
  return treeInsert(st, pos, out);
}

void putLiteral(bit_writer& bw, uint8_t byte) { bw.put((uint32_t)byte << 1, 9); }

void putCopy(bit_writer& bw, size_t length, size_t dist, int dict_bits) {
  const code_tables& t = tables();
  int s = t.len_symbol[length];
  bw.put(1u | (uint32_t)t.len[s].value << 1, 1 + t.len[s].bits);
  if (len_extra[s])
    bw.put((uint32_t)(length - len_base[s]), len_extra[s]);
  int low = length == 2 ? 2 : dict_bits;
  size_t d = dist - 1;
  int ds = (int)(d >> low);
  bw.put(t.dist[ds].value | (uint32_t)(d & ((1u << low) - 1)) << t.dist[ds].bits, t.dist[ds].bits + low);
}

// Writes the cheapest tokens of the stretch from base to end (its costs and steps filled).
void emitStretch(implode_state& st, bit_writer& bw, size_t base, size_t end) {
  implode_work& w = *st.work;
  size_t n = 0;
  for (size_t k = end - base; k > 0; k -= w.step[k].len)
    w.tokens[n++] = w.step[k];
  while (n > 0) {
    const match& m = w.tokens[--n];
    if (m.len == 1) {
      putLiteral(bw, st.src[base]);
      base++;
    } else {
      putCopy(bw, m.len, m.dist, st.dict_bits);
      base += m.len;
    }
  }
}

inline void relax(implode_work& w, size_t at, uint32_t cost, size_t len, size_t dist) {
  if (cost < w.cost[at]) {
    w.cost[at] = cost;
    w.step[at] = {(uint16_t)len, (uint16_t)dist};
  }
}

// The shortest path over one stretch from pos; writes its tokens and returns where the next
// stretch starts.
size_t implodeStretch(implode_state& st, bit_writer& bw, size_t pos) {
  implode_work& w = *st.work;
  const size_t base = pos;
  const size_t stop = st.length - pos < STRETCH ? st.length : pos + STRETCH;
  w.cost[0] = 0;
  size_t ready = 0; // cost[0..ready] hold a value
  size_t idle = 0, skip = 0; // positions in a row without a copy; positions to pass over
  for (size_t i = base; i < stop; i++) {
    const size_t k = i - base;
    if (skip > 0) {
      // Data that does not repeat: this position only leads on to the next by a literal.
      skip--;
      if (k + 1 > ready)
        w.cost[++ready] = 0xffffffffu;
      relax(w, k + 1, w.cost[k] + 9, 1, 0);
      continue;
    }
    bool in_run;
    match* found = w.found;
    const int count = findMatches(st, i, found, &in_run);
    const size_t longest = count ? found[count - 1].len : 1;
    if (count > 0)
      idle = 0;
    else if (++idle > IDLE_MAX)
      skip = (idle - IDLE_MAX) / IDLE_STEP < SKIP_MAX ? (idle - IDLE_MAX) / IDLE_STEP : SKIP_MAX;
    if (longest >= NICE_LENGTH) {
      // Take the long copy: the path so far ends here.
      const match m = found[count - 1];
      emitStretch(st, bw, base, i);
      putCopy(bw, m.len, m.dist, st.dict_bits);
      const size_t end = i + m.len;
      insertPositions(st, i + 1, end);
      return end;
    }
    if (k + longest > ready) {
      std::memset(&w.cost[ready + 1], 0xff, (k + longest - ready) * sizeof(uint32_t)); // not reached yet
      ready = k + longest;
    }
    const uint32_t here = w.cost[k];
    relax(w, k + 1, here + 9, 1, 0);
    size_t len = 2;
    for (int m = 0; m < count; m++) {
      const size_t dist = found[m].dist;
      const size_t top = found[m].len;
      if (len == 2 && top >= 2) {
        if (dist <= SHORT_DIST_MAX)
          relax(w, k + 2, here + st.len_cost[2] + st.dist_cost[(dist - 1) >> 2] + 2, 2, dist);
        len = 3;
      }
      const uint32_t dc = here + st.dist_cost[(dist - 1) >> st.dict_bits] + (uint32_t)st.dict_bits;
      if (in_run && len < top)
        len = top; // a run's copies end at their full length only
      for (; len <= top; len++)
        if (len <= RELAX_ALL || len == top || st.len_cost[len] != st.len_cost[len + 1])
          relax(w, k + len, dc + st.len_cost[len], len, dist);
    }
  }
  emitStretch(st, bw, base, stop);
  return stop;
}

int hashBits(size_t length, int most) {
  int bits = 8;
  while (bits < most && ((size_t)1 << bits) < length)
    bits++;
  return bits;
}

} // namespace

int32_t platImplode(const void* src, size_t length, void* dst, size_t capacity, size_t* packed_length,
                    int32_t dict_bits) {
  *packed_length = 0;
  if (dict_bits < 4 || dict_bits > 6 || (!src && length) || (!dst && capacity))
    return PLAT_COMPRESS_CORRUPT;
  const int bits = hashBits(length, HEAD_BITS_MAX), pair_bits = hashBits(length, PAIR_BITS_MAX);
  const size_t heads = ((size_t)1 << bits) + ((size_t)1 << pair_bits);
  void* memory = std::malloc(sizeof(implode_work) + heads * sizeof(int32_t));
  if (!memory)
    return PLAT_COMPRESS_NO_MEMORY;
  implode_work* work = static_cast<implode_work*>(memory);
  work->head = reinterpret_cast<int32_t*>(work + 1);
  work->pairs = work->head + ((size_t)1 << bits);
  work->head_bits = bits;
  work->pair_bits = pair_bits;
  std::memset(work->head, 0xff, heads * sizeof(int32_t));
  work->runs_count = 0;
  std::memset(work->run_keys, 0xff, sizeof work->run_keys);
  std::memset(work->run_tails, 0xff, sizeof work->run_tails);
  work->runs_end = 0;
  work->run_copies_for = 0;
  work->run_copies_count = 0;
  const code_tables& t = tables();
  implode_state st = {static_cast<const uint8_t*>(src), length, (size_t)64 << dict_bits, dict_bits, work,
                      t.len_cost, t.dist_cost};
  bit_writer bw = {static_cast<uint8_t*>(dst), capacity, 0, 0, 0, 0};
  bw.put(0, 8); // binary literals
  bw.put((uint32_t)dict_bits, 8);
  size_t pos = 0;
  while (pos < length && !bw.full)
    pos = implodeStretch(st, bw, pos);
  std::free(memory);
  // The end code: the longest length symbol with every extra bit set.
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
  int32_t result = PLAT_COMPRESS_TRUNCATED;
  for (;;) {
    // A token takes at most 1 + 7 + 8 + 8 + 6 = 30 bits; with fewer loaded the input is near
    // its end, and every field checks its own bits.
    br.refill();
    if (br.count < 1)
      break;
    if (br.take(1) == 0) {
      if (br.count < 8)
        break;
      if (used >= capacity) {
        result = PLAT_COMPRESS_NO_ROOM;
        break;
      }
      out[used++] = (uint8_t)br.take(8);
      continue;
    }
    const decode_entry le = t.len_decode[br.peek8()];
    if (br.count < le.bits + len_extra[le.symbol])
      break;
    br.take(le.bits);
    size_t len = len_base[le.symbol];
    if (len_extra[le.symbol])
      len += br.take(len_extra[le.symbol]);
    if (len == END_LENGTH) {
      result = PLAT_COMPRESS_OK;
      break;
    }
    const decode_entry de = t.dist_decode[br.peek8()];
    const int low = len == 2 ? 2 : dict_bits;
    if (br.count < de.bits + low)
      break;
    br.take(de.bits);
    const size_t dist = ((size_t)de.symbol << low) + br.take(low) + 1;
    if (dist > used) {
      result = PLAT_COMPRESS_CORRUPT;
      break;
    }
    if (len > capacity - used) {
      result = PLAT_COMPRESS_NO_ROOM;
      break;
    }
    uint8_t* d = out + used;
    const uint8_t* s = d - dist;
    used += len;
    if (dist >= len) {
      std::memcpy(d, s, len);
    } else if (dist == 1) {
      std::memset(d, *s, len);
    } else {
      // The copy overlaps the bytes it writes: its first dist bytes repeat.
      std::memcpy(d, s, dist);
      for (size_t done = dist; done < len;) {
        const size_t n = done < len - done ? done : len - done;
        std::memcpy(d + done, d, n);
        done += n;
      }
    }
  }
  *length = used;
  return result;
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
