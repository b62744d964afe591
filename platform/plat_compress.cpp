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
// The codes are fixed, so every literal and copy has a known price in bits, and a copy's gain
// is the bits it saves over sending the same bytes as literals (9 bits each). The parse is greedy
// with one step of lookahead: at each position it weighs the copy of the greatest gain against
// the best copy at the next position, which wins when it gains more by BYTE_GAIN bits for every
// byte it reaches further (the bytes it reaches beyond would otherwise go into copies of their
// own, which gain about that much a byte; a copy that reaches less far is credited likewise).
// When the next one wins, this byte goes out as a literal and the next position is weighed in
// the same way. The positions a copy covers are recorded for later searches but not searched,
// and a copy of LAZY_MAX bytes or more is taken without the lookahead.
//
// Runs are handled apart, since the game's blocks are mostly runs: a position with four equal
// bytes ahead, or three pairs of two alternating bytes, is a run position. Its copies are the
// run itself one period back and the earlier runs of the same bytes, aligned on their ends so
// that the bytes after both runs are compared; a run's positions share those (worked out once
// per run). A run's last RUN_TAIL positions and every other position go into a hash chain of
// the window's positions with the same first four bytes, newest first: a search follows the
// chain through CHAIN_DEPTH positions at most and stops at a copy of NICE_LENGTH. Shorter
// copies come from the last position of the same two and of the same three bytes. Where no
// more than two bytes repeat for a while, positions are passed over (neither searched nor
// recorded), more of them the longer it lasts.

constexpr size_t WINDOW_SLOTS = 4096;  // chain links kept: copies reach 4,096 back at most
constexpr int CHAIN_DEPTH = 64;        // earlier positions looked at per search at most
constexpr int HEAD_BITS_MAX = 12;      // chain heads, by the first four bytes
constexpr int PAIR_BITS_MAX = 12;      // last positions of two- and of three-byte strings
constexpr size_t SHORT_DIST_MAX = 256; // farthest copy of length 2
constexpr size_t NICE_LENGTH = 256;    // a copy this long ends the search
constexpr size_t LAZY_MAX = 64;        // a copy this long is taken without looking one further
constexpr int32_t BYTE_GAIN = 4;       // bits a byte is worth in the lookahead's comparison
constexpr size_t RUN_TAIL = 3;         // a run's last bytes, searched as other positions are
constexpr int RUNS_MAX = 32;           // earlier runs kept per run
constexpr int RUNS_NEAR = 16;          // runs of the same bytes looked at per run
constexpr int RUNS_TAILED = 64;        // ... of those also followed by the same three bytes
constexpr size_t RUN_RING = 2048;      // runs kept: more than start in the window
constexpr int RUN_KEY_BITS_MAX = 10;   // last runs by hashed key
constexpr size_t IDLE_MAX = 32;        // positions in a row without a copy of three or more bytes
                                       // before some are passed over
constexpr size_t IDLE_STEP = 16;       // one more passed over after each further 16
constexpr size_t SKIP_MAX = 8;         // passed over between two searched at most
constexpr uint8_t NO_POS_BYTE = 0xc0;  // fills the empty slots: as a position (0xc0c0c0c0, below
                                       // 0) it lies farther back than any window from every position

// A copy: for a run's copies, the nearest one for every length up to len.
struct match {
  uint16_t len;
  uint16_t dist;
};

// The copy chosen at a position and the bits it saves (gain 0: none, send a literal).
struct choice {
  uint16_t len;
  uint16_t dist;
  int32_t gain;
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

// The work area of one call: the chains (their heads and the pair table sized to the input) and
// the runs.
struct implode_work {
  int32_t* head;                 // 1 << head_bits newest positions, by the first four bytes
  int32_t* pairs;                // 1 << pair_bits: the last position of a two-byte string
  int32_t* triples;              // 1 << pair_bits: the last position of a three-byte string
  int32_t chain[WINDOW_SLOTS];   // for position p in chain[p % WINDOW_SLOTS]: the one before it
  run runs[RUN_RING];            // the runs met so far by number, run n in runs[n % RUN_RING]
  size_t runs_count;
  int32_t* run_keys;             // 1 << key_bits: the number of the last run of each hashed key and
                                 // period, -1 none
  int32_t* run_tails;            // ... of each hashed key, period and three bytes after the run
  size_t runs_end;               // end of the last run
  run_copy run_copies[RUNS_MAX]; // of the last run, nearest first, once run_copies_for == runs_count
  int run_copies_count;
  size_t run_copies_for;
  match found[RUNS_MAX + 1];     // a run position's copies
  int head_bits, pair_bits, key_bits;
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

// Starts a run at i of the period given: its end, its key and the earlier runs it follows.
__attribute__((noinline)) const run* startRun(implode_state& st, size_t i, size_t period) {
  implode_work& w = *st.work;
  const uint8_t* p = st.src + i;
  const size_t end = i + period + matchLength(p, p + period, 0, st.length - i - period);
  const uint16_t key = (uint16_t)(st.src[end - 2] << 8 | st.src[end - 1]);
  const uint32_t keyed = (uint32_t)key << 2 | (uint32_t)period;
  int32_t& last = w.run_keys[(keyed * 2654435761u) >> (32 - w.key_bits)];
  uint32_t tail = keyed;
  for (size_t k = end; k < end + 3 && k < st.length; k++)
    tail = tail * 257u + st.src[k];
  int32_t& last_tail = w.run_tails[(tail * 2654435761u) >> (32 - w.key_bits)];
  w.runs[w.runs_count % RUN_RING] = {(int32_t)i, (int32_t)end, last, last_tail, key, (uint8_t)period};
  last = last_tail = (int32_t)w.runs_count;
  w.runs_count++;
  w.runs_end = end;
  return &w.runs[(w.runs_count - 1) % RUN_RING];
}

// The run holding position i, or null when i is not a run position. Positions are asked in
// order: a run position past the last run known starts a new run.
inline const run* runAt(implode_state& st, size_t i) {
  const implode_work& w = *st.work;
  if (i < w.runs_end)
    return (size_t)w.runs[(w.runs_count - 1) % RUN_RING].start <= i ? &w.runs[(w.runs_count - 1) % RUN_RING] : nullptr;
  if (st.length - i < 8)
    return nullptr; // too near the end to be worth a run
  uint64_t x;
  std::memcpy(&x, st.src + i, 8);
  if (((x ^ (x >> 8)) & 0xffffff) == 0)
    return startRun(st, i, 1); // bytes 0..3 equal
  if (((x ^ (x >> 16)) & 0xffffffff) == 0)
    return startRun(st, i, 2); // bytes 0..5 alternating
  return nullptr;
}

// The bits a copy saves over literals.
inline int32_t gainOf(const implode_state& st, size_t len, size_t dist) {
  const int low = len == 2 ? 2 : st.dict_bits;
  return 9 * (int32_t)len - st.len_cost[len] - st.dist_cost[(dist - 1) >> low] - low;
}

// Records pos (not a run position) in the pair table and at the head of its chain, and with
// search, returns the copy of the greatest gain found on the way.
template <bool search> choice chainInsert(implode_state& st, size_t pos) {
  implode_work& w = *st.work;
  const uint8_t* s = st.src;
  const uint8_t* cur = s + pos;
  size_t limit = st.length - pos;
  if (limit > PLAT_IMPLODE_MAX_LENGTH)
    limit = PLAT_IMPLODE_MAX_LENGTH;
  choice best = {0, 0, 0};
  if (limit < 2)
    return best;
  // The next four bytes, the first in the low byte (those past the end read as 0 and unused).
  uint32_t four = 0;
  if (limit >= 4)
    std::memcpy(&four, cur, 4);
  else
    for (size_t k = 0; k < limit; k++)
      four |= (uint32_t)cur[k] << (8 * k);
  int32_t* pair = &w.pairs[((four & 0xffff) * 2654435761u) >> (32 - w.pair_bits)];
  if (search) {
    const int32_t c = *pair;
    if (pos - (size_t)(int64_t)c <= SHORT_DIST_MAX && s[c] == cur[0] && s[c + 1] == cur[1])
      best = {2, (uint16_t)(pos - (size_t)c), gainOf(st, 2, pos - (size_t)c)};
  }
  *pair = (int32_t)pos;
  if (limit < 3)
    return best;
  size_t longest = 2; // only a copy longer than the longest so far can gain more: the nearer one is no dearer
  int32_t* triple = &w.triples[((four & 0xffffff) * 2654435761u) >> (32 - w.pair_bits)];
  if (search) {
    const int32_t c = *triple;
    if (pos - (size_t)(int64_t)c <= st.window && s[c] == cur[0] && s[c + 1] == cur[1] && s[c + 2] == cur[2]) {
      longest = matchLength(s + c, cur, 3, limit);
      const int32_t gain = gainOf(st, longest, pos - (size_t)c);
      if (gain > best.gain)
        best = {(uint16_t)longest, (uint16_t)(pos - (size_t)c), gain};
    }
  }
  *triple = (int32_t)pos;
  if (limit < 4)
    return best;
  int32_t* head = &w.head[(four * 2654435761u) >> (32 - w.head_bits)];
  if (search && longest < limit && longest < NICE_LENGTH) {
    int32_t c = *head;
    for (int depth = 0; depth < CHAIN_DEPTH && pos - (size_t)(int64_t)c <= st.window; depth++) {
      if (s[c + longest] == cur[longest]) {
        const size_t len = matchLength(s + c, cur, 0, limit);
        if (len > longest) {
          longest = len;
          const int32_t gain = gainOf(st, len, pos - (size_t)c);
          if (gain > best.gain)
            best = {(uint16_t)len, (uint16_t)(pos - (size_t)c), gain};
          if (len >= NICE_LENGTH || len == limit)
            break;
        }
      }
      c = w.chain[(size_t)c % WINDOW_SLOTS];
    }
  }
  w.chain[pos % WINDOW_SLOTS] = *head;
  *head = (int32_t)pos;
  return best;
}

// Records the positions from..to - 1 in the chains, or in the runs when they are run positions.
void insertPositions(implode_state& st, size_t from, size_t to) {
  const implode_work& w = *st.work;
  for (size_t i = from; i < to; i++) {
    if (runAt(st, i) && w.runs_end - i > RUN_TAIL) {
      const size_t next = w.runs_end - RUN_TAIL; // the run's last bytes go in the chains
      i = (next < to ? next : to) - 1;
    } else
      chainInsert<false>(st, i);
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

// The copy of the greatest gain at pos (also recorded in the chains or the runs).
inline choice searchAt(implode_state& st, size_t pos) {
  const run* r = runAt(st, pos);
  if (!r || (size_t)r->end - pos <= RUN_TAIL)
    return chainInsert<true>(st, pos);
  choice best = {0, 0, 0};
  if (st.length - pos < 2)
    return best;
  const match* found = st.work->found;
  const int count = findRunMatches(st, pos, *r, st.work->found);
  for (int k = 0; k < count; k++) {
    if (found[k].len < 2)
      continue; // the run's last byte
    const int32_t gain = gainOf(st, found[k].len, found[k].dist);
    if (gain > best.gain)
      best = {found[k].len, found[k].dist, gain};
  }
  return best;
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

// The whole input as literals and copies.
void implodeAll(implode_state& st, bit_writer& bw) {
  const uint8_t* s = st.src;
  size_t pos = 0;
  size_t idle = 0; // positions in a row without a copy of three or more bytes
  choice cur = searchAt(st, 0);
  while (pos < st.length && !bw.full) {
    if (cur.gain <= 0) {
      putLiteral(bw, s[pos++]);
      if (++idle > IDLE_MAX) {
        // Data that does not repeat: the next few positions go out as literals unsearched.
        size_t skip = (idle - IDLE_MAX) / IDLE_STEP < SKIP_MAX ? (idle - IDLE_MAX) / IDLE_STEP : SKIP_MAX;
        if (skip > st.length - pos)
          skip = st.length - pos;
        for (size_t k = 0; k < skip; k++)
          putLiteral(bw, s[pos++]);
      }
      if (pos < st.length)
        cur = searchAt(st, pos);
      continue;
    }
    if (cur.len > 2)
      idle = 0;
    size_t recorded = pos + 1; // positions before it are in the chains or the runs
    if (cur.len < LAZY_MAX && pos + 1 < st.length) {
      const choice next = searchAt(st, pos + 1);
      recorded = pos + 2;
      if (next.gain > cur.gain + BYTE_GAIN * ((int32_t)next.len + 1 - (int32_t)cur.len)) {
        putLiteral(bw, s[pos++]);
        cur = next;
        continue;
      }
    }
    putCopy(bw, cur.len, cur.dist, st.dict_bits);
    insertPositions(st, recorded, pos + cur.len);
    pos += cur.len;
    if (pos < st.length)
      cur = searchAt(st, pos);
  }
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
  // The tables by hash, sized to the input: heads, pairs and triples, then the run keys.
  const int bits = hashBits(length / 2, HEAD_BITS_MAX), pair_bits = hashBits(length / 2, PAIR_BITS_MAX);
  const int key_bits = hashBits(length / 8, RUN_KEY_BITS_MAX);
  const size_t heads = ((size_t)1 << bits) + 2 * ((size_t)1 << pair_bits), keys = (size_t)2 << key_bits;
  void* memory = std::malloc(sizeof(implode_work) + (heads + keys) * sizeof(int32_t));
  if (!memory)
    return PLAT_COMPRESS_NO_MEMORY;
  implode_work* work = static_cast<implode_work*>(memory);
  work->head = reinterpret_cast<int32_t*>(work + 1);
  work->pairs = work->head + ((size_t)1 << bits);
  work->triples = work->pairs + ((size_t)1 << pair_bits);
  work->run_keys = work->head + heads;
  work->run_tails = work->run_keys + ((size_t)1 << key_bits);
  work->head_bits = bits;
  work->pair_bits = pair_bits;
  work->key_bits = key_bits;
  std::memset(work->head, NO_POS_BYTE, heads * sizeof(int32_t));
  std::memset(work->run_keys, 0xff, keys * sizeof(int32_t)); // -1: no run
  work->runs_count = 0;
  work->runs_end = 0;
  work->run_copies_for = 0;
  work->run_copies_count = 0;
  const code_tables& t = tables();
  implode_state st = {static_cast<const uint8_t*>(src), length, (size_t)64 << dict_bits, dict_bits, work,
                      t.len_cost, t.dist_cost};
  bit_writer bw = {static_cast<uint8_t*>(dst), capacity, 0, 0, 0, 0};
  bw.put(0, 8); // binary literals
  bw.put((uint32_t)dict_bits, 8);
  implodeAll(st, bw);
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
