// amb.h: ambient city sounds.
#pragma once

// ---- amb.cpp ----
void ambUpdate(); // at most one ambient city sound; every frame after the present
