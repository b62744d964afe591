// ed_ui_fixture.h: the editor's windows driven by the mouse in-process: a blank editor map over
// the interface fixture, and a click on a button of a table drawn at a given origin.
#pragma once

#include "ed_fixture.h"
#include "ui_fixture.h"

namespace edt {

class EdUiTest : public uit::UiTest {
protected:
  void SetUp() override {
    uit::UiTest::SetUp();
    editorOn(0);
  }
  void TearDown() override {
    editorOff();
    uit::UiTest::TearDown();
  }
  // A left press and release at the middle of a button whose table stands at (ox, oy), each
  // handled as the frame would.
  void press(int32_t ox, int32_t oy, const generic_button& b, void (*handle)()) {
    const int32_t x = ox + (b.x1 + b.x2) / 2, y = oy + (b.y1 + b.y2) / 2;
    uit::leftPress(x, y);
    handle();
    uit::leftRelease(x, y);
    handle();
  }
};

} // namespace edt
