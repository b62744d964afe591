// plat_timer.cpp: periodic timers: one timer thread runs the callbacks of every timer, one
// at a time, on the real clock or, under the headless backend, as the virtual clock advances.
#include "plat_backend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

constexpr int PLAT_TIMER_MAX = 16;

struct plat_timer_rec {
  uint32_t id; // 0: free slot
  uint32_t period_ms;
  plat_timer_proc proc;
  void* user;
  uint64_t due_ms; // clock of the next callback
  int active;      // 0 once stopped (the slot is freed when its callback has returned)
  int running;     // the callback runs now
};

static plat_timer_rec plat_timers[PLAT_TIMER_MAX];
static uint32_t plat_timer_last_id;

static std::mutex plat_timer_mutex;
static std::condition_variable plat_timer_cv; // every change of the timer state
static std::thread plat_timer_thread;
static std::thread::id plat_timer_thread_id;
static bool plat_timer_quit;

// Virtual clock: the advancing thread asks the timer thread to run what is due at
// plat_virtual_now and waits until it has (request and done serials).
static std::atomic<uint64_t> plat_virtual_now;
static uint64_t plat_virtual_request, plat_virtual_done;

static int plat_timer_periods; // granted resolution requests not yet ended

uint64_t platVirtualNow() { return plat_virtual_now.load(); }
void platVirtualReset() { plat_virtual_now = 0; }

static int platTimerVirtual() { return plat_be && plat_be->virtual_clock; }
static uint64_t platTimerClock() { return plat_be ? plat_be->clock_ms() : 0; }

// The active timer due first (ties: the lower slot), -1 when none.
static int platTimerEarliest() {
  int best = -1;
  for (int i = 0; i < PLAT_TIMER_MAX; i++) {
    const plat_timer_rec& t = plat_timers[i];
    if (t.id && t.active && !t.running && (best < 0 || t.due_ms < plat_timers[best].due_ms))
      best = i;
  }
  return best;
}

// Runs one callback with the lock released; reschedules or frees the slot afterwards.
static void platTimerRun(std::unique_lock<std::mutex>& lock, int slot, uint64_t now) {
  plat_timer_rec& t = plat_timers[slot];
  t.running = 1;
  uint32_t id = t.id;
  plat_timer_proc proc = t.proc;
  void* user = t.user;
  lock.unlock();
  proc(id, user);
  lock.lock();
  t.running = 0;
  if (!t.active) {
    t = plat_timer_rec{};
  } else {
    t.due_ms += t.period_ms;
    if (t.due_ms <= now) // late on the real clock: skip the periods missed
      t.due_ms = now + t.period_ms - (now - t.due_ms) % t.period_ms;
  }
  plat_timer_cv.notify_all();
}

static void platTimerThreadMain() {
  std::unique_lock<std::mutex> lock(plat_timer_mutex);
  while (!plat_timer_quit) {
    if (platTimerVirtual()) {
      if (plat_virtual_request == plat_virtual_done) {
        plat_timer_cv.wait(lock);
        continue;
      }
      uint64_t now = plat_virtual_now.load();
      for (int slot = platTimerEarliest(); slot >= 0 && plat_timers[slot].due_ms <= now; slot = platTimerEarliest())
        platTimerRun(lock, slot, now);
      plat_virtual_done = plat_virtual_request;
      plat_timer_cv.notify_all();
      continue;
    }
    int slot = platTimerEarliest();
    if (slot < 0) {
      plat_timer_cv.wait(lock);
      continue;
    }
    uint64_t now = platTimerClock();
    if (plat_timers[slot].due_ms > now) {
      plat_timer_cv.wait_for(lock, std::chrono::milliseconds(plat_timers[slot].due_ms - now));
      continue;
    }
    platTimerRun(lock, slot, now);
  }
}

void platTimerEngineStart() {
  std::lock_guard<std::mutex> lock(plat_timer_mutex);
  for (auto& t : plat_timers)
    t = plat_timer_rec{};
  plat_timer_quit = false;
  plat_virtual_request = plat_virtual_done = 0;
  plat_timer_periods = 0;
}

void platTimerEngineStop() {
  {
    std::lock_guard<std::mutex> lock(plat_timer_mutex);
    plat_timer_quit = true;
    for (auto& t : plat_timers)
      t.active = 0;
    plat_timer_cv.notify_all();
  }
  if (plat_timer_thread.joinable())
    plat_timer_thread.join();
  std::lock_guard<std::mutex> lock(plat_timer_mutex);
  plat_timer_thread_id = std::thread::id();
  for (auto& t : plat_timers)
    t = plat_timer_rec{};
}

uint32_t platTimerStart(uint32_t period_ms, plat_timer_proc proc, void* user) {
  if (!plat_be || !proc || period_ms == 0)
    return 0;
  std::lock_guard<std::mutex> lock(plat_timer_mutex);
  if (plat_timer_quit)
    return 0;
  int slot = -1;
  for (int i = 0; i < PLAT_TIMER_MAX && slot < 0; i++)
    if (!plat_timers[i].id)
      slot = i;
  if (slot < 0)
    return 0;
  if (!plat_timer_thread.joinable()) {
    plat_timer_thread = std::thread(platTimerThreadMain);
    plat_timer_thread_id = plat_timer_thread.get_id();
  }
  if (++plat_timer_last_id == 0)
    plat_timer_last_id = 1;
  plat_timers[slot] = plat_timer_rec{plat_timer_last_id, period_ms, proc, user, platTimerClock() + period_ms, 1, 0};
  plat_timer_cv.notify_all();
  return plat_timer_last_id;
}

void platTimerStop(uint32_t timer_id) {
  if (!timer_id)
    return;
  std::unique_lock<std::mutex> lock(plat_timer_mutex);
  for (auto& t : plat_timers) {
    if (t.id != timer_id)
      continue;
    t.active = 0;
    if (t.running && std::this_thread::get_id() == plat_timer_thread_id)
      return; // from its own callback: the slot is freed when that callback returns
    plat_timer_cv.wait(lock, [&] { return t.id != timer_id || !t.running; });
    if (t.id == timer_id)
      t = plat_timer_rec{};
    plat_timer_cv.notify_all();
    return;
  }
}

void platTimerAdvanceVirtual(uint32_t ms) {
  if (!platTimerVirtual())
    return;
  std::unique_lock<std::mutex> lock(plat_timer_mutex);
  if (std::this_thread::get_id() == plat_timer_thread_id)
    return; // a callback cannot wait for its own thread
  uint64_t target = plat_virtual_now.load() + ms;
  while (plat_timer_thread.joinable() && !plat_timer_quit) {
    int slot = platTimerEarliest();
    if (slot < 0 || plat_timers[slot].due_ms > target)
      break;
    if (plat_timers[slot].due_ms > plat_virtual_now.load())
      plat_virtual_now = plat_timers[slot].due_ms;
    uint64_t serial = ++plat_virtual_request;
    plat_timer_cv.notify_all();
    plat_timer_cv.wait(lock, [&] { return plat_virtual_done >= serial || plat_timer_quit; });
  }
  plat_virtual_now = target;
}

int platTimerPeriodBegin(uint32_t ms) {
  if (ms == 0 || ms > 1000000 || platFault(PLAT_FAULT_TIMER_PERIOD))
    return 0;
  std::lock_guard<std::mutex> lock(plat_timer_mutex);
  plat_timer_periods++;
  return 1;
}

void platTimerPeriodEnd(uint32_t ms) {
  if (ms == 0 || ms > 1000000)
    return;
  std::lock_guard<std::mutex> lock(plat_timer_mutex);
  if (plat_timer_periods > 0)
    plat_timer_periods--;
}
