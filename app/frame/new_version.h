// NewVersionWindow's handlers and the way to it from MainWindow's update-status label.
#pragma once

#include "runtime/window_description.h"

// Created event of NewVersionWindow, on the thread that loads it (the start-up worker after an
// accepted offer, or the window thread): centres the window on MainWindow, fetches the notice
// page and fills the update text, the access code and both versions; update_share_id takes the
// share id (only this thread touches it).
bool FillNewVersionWindow(const EventArgs& args);

// 超级按钮_更新 clicked: shows the access code in a box, opens the share link with the share
// id percent-encoded, and destroys NewVersionWindow.
bool OpenDownloadLink(const EventArgs& args);

// Left press on 标签_更新状态: only when its text colour is 0xFF0000 (a declined offer) loads
// NewVersionWindow without parent, not modal, then destroys MainWindow; the new window
// outlives it. A press while the window is being opened does nothing.
bool OpenNewVersionFromStatusLabel(const EventArgs& args);

// The colour that marks a declined offer on 标签_更新状态.
inline constexpr int32_t kDeclinedOfferColour = 0xFF0000;
