// msg.cpp: the city message log: posting, the popup queue, sorting, the list window's buttons
// and the go-to-problem cycle.
#include "sim/msg.h"

#include <cstring>

#include "engine/file.h"
#include "engine/snd.h"
#include "engine/txt.h"
#include "engine/vid.h"
#include "figures/form.h"
#include "map/map.h"
#include "platform/plat.h"
#include "sim/city_fire.h"
#include "sim/pop.h"
#include "sim/sim.h"
#include "ui/help.h"
#include "ui/tip.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/view.h"

city_message city_messages[MSG_LOG_SIZE];
int32_t city_message_count;
int32_t city_message_sequence;
int32_t last_posted_message = -1;
int32_t message_cooldowns[MSG_COOLDOWN_COUNT];

int32_t message_popup_wanted;
int32_t message_popup_queue[MSG_POPUP_QUEUE];
int32_t message_popup_delay;
int32_t message_shown_slot;
int32_t message_current_topic;
int32_t message_popup_category;
int32_t message_sound_allowed = 1;
void (*msg_post_trace)(int32_t type, int32_t param1, int32_t param2, int32_t popup);
int32_t alert_messages;
int32_t last_alert_message_shown;
uint32_t problem_cycle_ms;
int32_t message_list_scroll;
int32_t message_list_scroll_max;
int32_t message_list_dragging;
int32_t message_list_drag_y;
int32_t help_message_param1, help_message_param2, help_message_month, help_message_year;

constexpr int32_t MSG_SUB_KIND_PROBLEM = 1;  // a problem at a known tile (param2)
constexpr int32_t MSG_SUB_KIND_INVASION = 7; // an invasion whose army carries number param1

int32_t msgDefinitionIndex(int32_t type) { return type <= 50 ? type + 99 : type + 199; }

// The topic record of a message type; types outside the log's range read as topic 0.
static const message_topic& msgTopicOf(int32_t type) {
  int32_t topic = msgDefinitionIndex(type);
  return message_topics[topic >= 0 && topic < TXT_TOPICS ? topic : 0];
}

void msgSetPopupCategory(int32_t type) {
  if (type >= 22 && type <= 27)
    message_popup_category = 5; // invasions
  else if (type >= 28 && type <= 35)
    message_popup_category = 4; // requests
  else if (type == 36 || type == 37)
    message_popup_category = 1;
  else if (type == 49 || type == 50)
    message_popup_category = 3;
  else if (type >= 102 && type <= 104)
    message_popup_category = 6; // plague
  else
    message_popup_category = 0;
}

int32_t msgFindFreeSlot() {
  for (int32_t i = 0; i < MSG_LOG_SIZE; i++)
    if (city_messages[i].type == 0)
      return i;
  return -1;
}

// The tile of the invading army that carries invasion number n; 0 while none can be found.
static int32_t msgInvasionTile(int32_t n) { return formInvasionTile(n); }

// The video a topic names when its file can be found, else a fanfare by urgency.
static void msgAnnounce(const message_topic& topic) {
  if (topic.video != 0) {
    const char* name = txtTopicText(topic.video);
    if (name[0] && fileExistsOrCd(name)) {
      video_request = 1; // the message window plays it
      return;
    }
  }
  sndPlayEffect(topic.urgent == 1 ? SOUND_FANFARE2 : SOUND_FANFARE);
}

// Marks the entry read and hands its values to the message window.
static void msgTakeEntry(int32_t slot) {
  city_message& m = city_messages[slot];
  m.is_read = 1;
  help_message_month = m.month;
  help_message_year = m.year;
  help_message_param2 = m.param2;
  help_message_param1 = m.param1;
}

// Opens the message window on the entry: values, topic, tooltip timer, video or fanfare.
static void msgOpenEntryNow(int32_t slot) {
  const city_message& m = city_messages[slot];
  int32_t topic = msgDefinitionIndex(m.type);
  message_shown_slot = slot;
  message_popup_delay = MSG_POPUP_DELAY;
  message_current_topic = topic;
  msgSetPopupCategory(m.type);
  msgTakeEntry(slot);
  tipResetTimer();
  msgAnnounce(msgTopicOf(m.type));
  helpOpenTopic(message_current_topic, 0);
}

void msgPost(int32_t type, int32_t param1, int32_t param2) {
  if (msg_post_trace)
    msg_post_trace(type, param1, param2, message_popup_wanted);
  int32_t slot = msgFindFreeSlot();
  if (slot < 0)
    return; // a full log drops the message; even the popup request stays
  last_posted_message = slot;
  city_message_count += 1;
  city_message& m = city_messages[slot];
  m.param1 = param1;
  m.year = (int16_t)year;
  m.param2 = (int16_t)param2;
  m.type = (int16_t)type;
  m.sequence = (int16_t)city_message_sequence;
  // The entries keep the low 16 bits; the counter goes on counting them within 0..INT32_MAX.
  city_message_sequence = (int32_t)(((uint32_t)city_message_sequence + 1u) & 0x7fffffffu);
  m.is_read = 0;
  m.month = (uint8_t)month;
  if (window_id == WINDOW_CITY)
    msgSetPopupCategory(type);
  const message_topic& topic = msgTopicOf(type);
  if (topic.sub_kind == MSG_SUB_KIND_PROBLEM || topic.sub_kind == MSG_SUB_KIND_INVASION) {
    alert_messages = 1;
    full_redraw = 1;
  }
  if (message_popup_wanted) {
    if (window_id == WINDOW_CITY) {
      msgOpenEntryNow(slot);
    } else {
      for (int32_t& q : message_popup_queue) {
        if (q == 0) {
          // The first posting's number is 0, which would read as an empty place: the queue
          // keeps number + 1. A full queue loses the popup, not the entry.
          q = m.sequence + 1;
          break;
        }
      }
    }
  } else if (message_sound_allowed == 1) {
    sndPlayEffect(topic.urgent == 1 ? SOUND_FANFARE2 : SOUND_FANFARE);
  }
  message_sound_allowed = 1;
  message_popup_wanted = 0;
  redraw = 1;
}

void msgShowNextPending() {
  if (window_id != WINDOW_CITY)
    return;
  if (message_popup_delay > 0) {
    message_popup_delay -= 1;
    return;
  }
  int32_t sequence = 0;
  for (int32_t& q : message_popup_queue) {
    if (q != 0) {
      sequence = q;
      q = 0;
      break;
    }
  }
  if (sequence == 0)
    return;
  // The queue holds the number + 1; entries store it in 16 bits.
  int32_t slot = -1;
  for (int32_t i = 0; i < MSG_LOG_SIZE && city_messages[i].type != 0; i++) {
    if (city_messages[i].sequence == (int16_t)(sequence - 1)) {
      slot = i;
      break;
    }
  }
  if (slot < 0)
    return; // the entry was deleted meanwhile
  message_popup_wanted = 1; // the message window takes it as a message, not a help topic
  msgOpenEntryNow(slot);
  message_popup_wanted = 0;
  redraw = 1;
}

void msgSortLog() {
  for (int pass = 0; pass < MSG_LOG_SIZE; pass++) {
    int swapped = 0;
    for (int i = 0; i + 1 < MSG_LOG_SIZE; i++) {
      city_message& a = city_messages[i];
      city_message& b = city_messages[i + 1];
      int exchange = b.type != 0 && (a.type == 0 || a.sequence < b.sequence);
      if (exchange) {
        city_message t = a;
        a = b;
        b = t;
        swapped = 1;
      }
    }
    if (!swapped)
      break; // the remaining passes would change nothing
  }
  city_message_count = 0;
  for (const city_message& m : city_messages)
    if (m.type != 0)
      city_message_count++;
  if (city_message_count > MSG_LIST_ROWS) {
    message_list_scroll_max = city_message_count - MSG_LIST_ROWS;
  } else {
    message_list_scroll_max = 0;
    message_list_scroll = 0;
  }
}

void msgOpenList() {
  msgSortLog();
  window_id = WINDOW_MESSAGE_LIST;
  full_redraw = 1;
}

void msgResetProblemCycle() {
  alert_messages = 0;
  last_alert_message_shown = 0;
  problem_cycle_ms = platTimeMs() - 10000;
}

void msgClearAll() {
  for (city_message& m : city_messages)
    m.type = 0;
  std::memset(population_milestones, 0, sizeof(population_milestones));
  hazard_totals = city_hazard_totals{}; // the riots, fires and collapses counted so far
  riot_message_ms = fire_message_ms = collapse_message_ms = 0;
  message_popup_delay = 0;
  std::memset(message_cooldowns, 0, sizeof(message_cooldowns));
  std::memset(message_popup_queue, 0, sizeof(message_popup_queue));
  city_message_sequence = 0;
  city_message_count = 0;
  last_posted_message = -1;
  message_shown_slot = 0;
  message_list_scroll = 0;
  message_list_scroll_max = 0;
  message_sound_allowed = 1;
  warn_road_access_shown = 0; // the missing-road advice may show three times again
  msgResetProblemCycle();
}

void msgTickCooldowns() {
  for (int i = 0; i < MSG_COOLDOWN_COUNT; i++)
    if (message_cooldowns[i] > 0)
      message_cooldowns[i] -= 1;
}

// ============================================================================
// Go to problem
// ============================================================================

// Where a recent problem message points: its tile (param2 of a problem, which may be unknown,
// or the army's tile of an invasion), or -1 when the entry is not a recent problem.
static int32_t msgProblemLocation(const city_message& m) {
  if (m.type == 0 || m.year < year - 1)
    return -1;
  const message_topic& topic = msgTopicOf(m.type);
  if (topic.sub_kind == MSG_SUB_KIND_PROBLEM)
    return m.param2;
  if (topic.sub_kind == MSG_SUB_KIND_INVASION) {
    int32_t tile = msgInvasionTile(m.param1);
    return tile > 0 ? tile : -1; // an army that cannot be found is no recent problem
  }
  return -1;
}

void msgGoToProblemPressed() {
  uint32_t now = platTimeMs();
  if ((int32_t)(now - problem_cycle_ms) > MSG_PROBLEM_RESTART_MS)
    last_alert_message_shown = 0;
  problem_cycle_ms = now;
  msgGoToNextProblem();
}

void msgGoToNextProblem() {
  msgSortLog();
  alert_messages = 0;
  for (const city_message& m : city_messages)
    if (msgProblemLocation(m) >= 0)
      alert_messages++;
  if (alert_messages == 0) {
    last_alert_message_shown = 0;
    return;
  }
  if (last_alert_message_shown >= alert_messages)
    last_alert_message_shown = 0;
  int32_t seen = 0;
  for (const city_message& m : city_messages) {
    int32_t place = msgProblemLocation(m);
    if (place < 0)
      continue;
    if (seen++ < last_alert_message_shown)
      continue;
    last_alert_message_shown++;
    if (place > 0 && place < MAP_GRID_CELLS)
      viewCentreOn(place); // a tile outside the grid leaves the camera where it is
    window_id = WINDOW_CITY;
    full_redraw = 1;
    return;
  }
}

// ============================================================================
// The list window's buttons and the message window's
// ============================================================================

void msgListArrow() {
  if (button_param1 == 0) {
    if (message_list_scroll > 0)
      message_list_scroll--;
  } else if (message_list_scroll < message_list_scroll_max) {
    message_list_scroll++;
  }
  message_list_dragging = 0;
  full_redraw = 1;
}

void msgListHelp() {
  helpOpenTopic(34, 0);
  full_redraw = 1;
}

void msgListOpenRow() {
  int32_t n = message_list_scroll + button_param1;
  last_posted_message = n;
  message_shown_slot = n;
  if (n < 0 || n >= city_message_count || n >= MSG_LOG_SIZE)
    return;
  const city_message& m = city_messages[n];
  msgTakeEntry(n);
  message_current_topic = msgDefinitionIndex(m.type);
  msgSetPopupCategory(m.type);
  helpOpenTopic(message_current_topic, 0);
}

void msgListDeleteRow() {
  int32_t n = message_list_scroll + button_param1;
  last_posted_message = n;
  if (n >= 0 && n < city_message_count && n < MSG_LOG_SIZE) {
    city_messages[n].type = 0;
    msgSortLog();
    if (message_list_scroll >= message_list_scroll_max && message_list_scroll > 0)
      message_list_scroll--;
  }
  full_redraw = 1;
}

void msgWindowHelp() {
  helpClose();
  helpOpenTopic(HELP_TOPIC_MESSAGES, 0);
}

void msgGoToLocation() {
  int32_t place = 0;
  if (message_shown_slot >= 0 && message_shown_slot < MSG_LOG_SIZE)
    place = city_messages[message_shown_slot].param2;
  int32_t topic = message_current_topic;
  if (topic >= 0 && topic < TXT_TOPICS && message_topics[topic].sub_kind == MSG_SUB_KIND_INVASION) {
    int32_t tile = msgInvasionTile(city_messages[message_shown_slot].param1);
    if (tile > 0)
      place = tile;
  }
  if (place >= 1 && place < MAP_GRID_CELLS)
    viewCentreOn(place);
  window_id = WINDOW_CITY;
  full_redraw = 1;
}
