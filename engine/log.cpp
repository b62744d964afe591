// log.cpp: the status log "status.txt": one line per call, opened and closed per line.
#include "engine/log.h"

#include "engine/file.h"
#include "platform/plat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

// Builds each status line in one shared static buffer and writes it out under a mutex. logWrite
// takes the time, formats the number, assembles the parts and hands the length to logFlushHeld,
// which opens, writes and closes the file. log_started decides between creating and appending, and
// it is set only after a complete write, so a failed creation is tried again by the next line.
int32_t log_started;
char time_text[40];
char number_buffer[100];
char log_last_error[LOG_LINE_MAX];

static char log_line[LOG_LINE_MAX]; // the line being written
static std::mutex log_mutex;        // one line at a time, whichever thread writes it

static const char* const log_day_names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
static const char* const log_month_names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "YYYY-MM-DD hh:mm:ss" into a broken-down time with its weekday; 0 when malformed.
static int logParseFixedTime(const char* text, struct tm* out) {
  int year, month, day, hour, minute, second;
  char tail;
  // The trailing %c catches extra characters: a clean text converts exactly 6 fields, while
  // anything after the seconds makes it 7.
  if (std::sscanf(text, "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
    return 0;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60)
    return 0;
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // Day 31 passes the range check for every month, so an impossible date rolls over here:
  // 2023-02-30 becomes 2 March.
  time_t as_utc = timegm(&t); // normalises the date and fills the weekday
  struct tm normal;
  if (as_utc == static_cast<time_t>(-1) || !gmtime_r(&as_utc, &normal))
    return 0;
  *out = normal;
  return 1;
}

void logTakeTime() {
  struct tm t = {};
  const char* fixed = std::getenv("QZ_FIXED_TIME");
  // An unset, empty or malformed value falls through to the real clock.
  if (!(fixed && *fixed && logParseFixedTime(fixed, &t))) {
    time_t now = std::time(nullptr);
    localtime_r(&now, &t);
  }
  // Keeps the index inside the name table whatever the time conversion left in t.
  int wday = (t.tm_wday >= 0 && t.tm_wday < 7) ? t.tm_wday : 0;
  int mon = (t.tm_mon >= 0 && t.tm_mon < 12) ? t.tm_mon : 0;
  // The layout of asctime: "Www Mmm dd hh:mm:ss yyyy\n".
  std::snprintf(time_text, sizeof time_text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", log_day_names[wday],
                log_month_names[mon], t.tm_mday % 100, t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100,
                (t.tm_year + 1900) % 100000);
}

// Decimal digits of value into number_buffer, with a '-' for a negative value.
static void logFormatNumber(int64_t value) {
  char digits[24];
  int n = 0;
  // Negated as unsigned, because the most negative int64_t has no positive counterpart.
  uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    // Digits come out lowest first, so the loop below copies them backwards.
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  int at = 0;
  if (value < 0)
    number_buffer[at++] = '-';
  while (n)
    number_buffer[at++] = digits[--n];
  number_buffer[at] = 0;
}

// logFlush with the lock held.
static int logFlushHeld(int32_t length) {
  if (length < 0)
    length = 0;
  if (length > LOG_LINE_MAX)
    length = LOG_LINE_MAX;
  // The 16 spare bytes hold an added separator and the 11 bytes of the file name with its
  // terminator.
  char path[FILE_PATH_MAX + 16];
  size_t dir_len = strnlen(start_directory, FILE_PATH_MAX - 1);
  if (dir_len) {
    std::memcpy(path, start_directory, dir_len);
    if (path[dir_len - 1] != '\\' && path[dir_len - 1] != '/')
      path[dir_len++] = '\\';
    std::memcpy(path + dir_len, "status.txt", 11);
  } else {
    std::memcpy(path, "status.txt", 11);
  }
  uint32_t flags = PLAT_O_WRITE | PLAT_O_CREATE | (log_started ? PLAT_O_APPEND : PLAT_O_TRUNC);
  int fd = platFileOpen(path, flags);
  if (fd < 0)
    return -1;
  int64_t put = platFileWrite(fd, log_line, static_cast<uint64_t>(length));
  platFileClose(fd);
  // A short write counts as a failure too and leaves log_started as it was.
  if (put != length)
    return -1;
  log_started = 1;
  return 0;
}

int logFlush(int32_t length) {
  // The mutex is not recursive, so logWrite, which already holds it, must call logFlushHeld
  // instead of this function.
  std::lock_guard<std::mutex> lock(log_mutex);
  return logFlushHeld(length);
}

int logWrite(const char* message, const char* text, int32_t number) {
  std::lock_guard<std::mutex> lock(log_mutex);
  logTakeTime();
  // Number 8 logs as 7 and number 1 as 0. Widening first keeps the subtraction from overflowing at
  // the smallest int32_t.
  if (number != 0)
    logFormatNumber(static_cast<int64_t>(number) - 1);
  if (!message)
    message = "";
  int32_t len = 0;
  // Stops at the terminator, at max or at a full line, so no part can run past log_line.
  auto put = [&len](const char* part, int max) {
    for (int i = 0; i < max && part[i] && len < LOG_LINE_MAX; i++)
      log_line[len++] = part[i];
  };
  if (!log_started) {
    put(message, LOG_PART_MAX);
    put(time_text, 10);
    put("\r\n", 2);
    // Must be written before the dashes overwrite the same buffer. Its success sets log_started,
    // so the dashes are appended.
    int first = logFlushHeld(len);
    std::memset(log_line, '-', 60);
    log_line[60] = '\r';
    log_line[61] = '\n';
    int dashes = logFlushHeld(62);
    return (first < 0 || dashes < 0) ? -1 : 0;
  }
  // In "Sun Jan  1 12:34:56 2023" the first 10 characters are the date and the next 10 are "
  // 12:34:56 ".
  put(time_text + 10, 10);
  put("  ", 2);
  const int32_t start = len;
  put(message, LOG_PART_MAX);
  if (text) {
    put(text, LOG_PART_MAX);
    put("  ", 2);
  }
  if (number != 0) {
    put(number_buffer, LOG_PART_MAX);
    put("  ", 2);
  }
  // Kept for the program's own report of a failed start.
  if (std::strncmp(message, "ERR:", 4) == 0) {
    int32_t end = len;
    // Drops the padding blanks put after the text and the number, but never goes back past the
    // start of the message.
    while (end > start && log_line[end - 1] == ' ')
      end--;
    std::memcpy(log_last_error, log_line + start, static_cast<size_t>(end - start));
    log_last_error[end - start] = 0;
  }
  put("\r\n", 2);
  return logFlushHeld(len);
}
