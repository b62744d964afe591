// log.h: the status log "status.txt", started afresh by the first line of each run.
#pragma once

#include <cstdint>

extern int32_t log_started;   // the status file was created in this run
extern char time_text[40];    // asctime of the last line: weekday, month, day, time, year
extern char number_buffer[100]; // digits of the last number logged

// Appends one line: message (at most 100 characters), the optional text, and number - 1 when
// number is above 0 (0 means no number). The first line of a run creates the file and carries
// the date and a line of dashes. Safe from two threads. Returns logFlush's result.
int logWrite(const char* message, const char* text = nullptr, int32_t number = 0);
// Writes length bytes of the line buffer to the file; 0, or -1 when it cannot be opened.
int logFlush(int32_t length);
// Fills time_text with the local time.
void logTakeTime();
