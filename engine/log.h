// log.h: the status log "status.txt", started afresh by the first line of each run.
#pragma once

#include <cstdint>

constexpr int LOG_PART_MAX = 100;   // characters kept of the message, the text and the digits
constexpr int LOG_LINE_MAX = 12 + LOG_PART_MAX + 102 + 102 + 2; // bytes of the longest line

extern int32_t log_started;     // the status file was created in this run
extern char time_text[40];      // asctime of the last line: weekday, month, day, time, year
extern char number_buffer[100]; // digits of the last number logged
extern char log_last_error[LOG_LINE_MAX]; // the run's last "ERR:" line without its time ("" none)

// Appends one line to "status.txt" in start_directory (the working directory while that is
// empty). The first line of a run creates the file: the message (at most 100 characters) and
// the first 10 characters of the date, then a line of 60 '-'. Later lines: " hh:mm:ss ", two
// blanks, the message (at most 100), the text (at most 100) and two blanks when text is given,
// the digits of number - 1 and two blanks when number is not 0 (callers pass value + 1, so 0
// means no number), then CR LF. The file is opened and closed per line. Safe from any
// thread: a lock keeps lines whole. Returns 0, or -1 when the file cannot be written.
int logWrite(const char* message, const char* text = nullptr, int32_t number = 0);
// Writes length bytes of the line being built to the file: creating or truncating it before
// the run's first line, appending afterwards; sets log_started. 0, or -1 when it cannot be
// opened or written.
int logFlush(int32_t length);
// Fills time_text with the local time, or with the fixed time "YYYY-MM-DD hh:mm:ss" given in
// the environment variable QZ_FIXED_TIME (for runs whose logs are compared).
void logTakeTime();
