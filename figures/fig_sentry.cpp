// fig_sentry.cpp: tower sentries and ballistae (least form: they do nothing yet).
#include "figures/fig_local.h"

void figSentryAct() {}
void figBallistaAct() {}
