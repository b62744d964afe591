// msg.cpp: the city message log (least form: messages are not kept yet).
#include "sim/msg.h"

int32_t message_popup_wanted;

void msgPost(int32_t, int32_t, int32_t) { message_popup_wanted = 0; }
