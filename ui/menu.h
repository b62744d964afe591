// menu.h: the commands of the game menu bar (File, Options, Help; the Advisors title runs
// advOpen) and the start-up texts of the Help menu's switches.
#pragma once

#include <cstdint>

// ---- menu.cpp ---- (each runs from the open menu with button_param1 = the item's param)
void menuMainMenu();        // leaves the game for the main menu
void menuReplayMission();   // starts the mission again
void menuLoadGame();        // the game file dialog: load
void menuSaveGame();        // save
void menuDeleteGame();      // delete
void menuExitGame();        // the quit question (a key-down of Escape to the main window)
void menuDisplayOptions();  // the options dialogs
void menuSoundOptions();
void menuSpeedOptions();
void menuDifficulty();
void menuHelp();            // help topic 10
void menuMouseHelpToggle(); // tooltips all, none, overlays only, all...; the menu stays open
void menuWarningsToggle();  // warnings on and off; the menu stays open
void menuAbout();           // help topic 0
// Sets the texts of the Options menu's fourth item and of the two Help switches from the
// settings (once, at start-up).
void menuInitItemTexts();
