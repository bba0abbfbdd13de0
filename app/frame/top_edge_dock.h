// Docking at the screen's top edge: MainWindow, standing with its top in the docked range
// while the mouse is elsewhere, slides up out of sight and leaves DockStripWindow, a
// one-pixel strip along the top edge; the mouse on the strip slides it back down. The
// slides run inside one handler, step by step, with no other handler running in between
// (timer ticks and mouse moves wait until a slide ends), each step shown on the screen.
// Window thread; main_hidden_at_top says which of the two states holds.
#pragma once

#include <cstdint>

#include "runtime/window_description.h"

inline constexpr int32_t kSlideSteps = 20;
inline constexpr int32_t kSlideStepSleepMs = 10;
// MainWindow's top is docked in (-kDockedDepth, 0]: its described height, not its current one.
inline constexpr int32_t kDockedDepth = 653;

// Whether the mouse lies outside MainWindow as it stands now; a mouse on the right or the
// bottom edge counts as inside.
bool IsMouseOutsideMainWindow();

// Tick of 时钟1. Docked and the mouse outside: slides MainWindow up from top 0 to minus its
// height, loads DockStripWindow and hides MainWindow. Otherwise MainWindow stops being
// top-most (a reveal leaves it top-most until then). Nothing while it is hidden.
bool AutoHideAtTopEdge(const EventArgs& args);

// Created event of DockStripWindow: the strip goes to the top edge above MainWindow's left.
bool PlaceDockStrip(const EventArgs& args);

// Mouse moved over DockStripWindow while MainWindow is hidden: shows MainWindow top-most,
// destroys the strip and slides MainWindow down to top 0.
bool RevealMainWindow(const EventArgs& args);
