// gfx_pending.h: what image loading and drawing use of the text and screens modules.
#pragma once

#include "engine/txt.h"
#include "ui/front.h"
#include "ui/ui_window.h"
