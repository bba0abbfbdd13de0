// DockStripWindow: the one-pixel strip at the screen's top edge while MainWindow is slid
// away. It has no controls, and stays above other windows so the mouse can always reach it.
#include <array>

#include "app/windows/window_numbers.h"

namespace {

constexpr std::array<EventBinding, 0> kEvents{};

constexpr WindowDescription kDescription{
    .id = DockStripWindow, .name = "DockStripWindow", .left = 50, .top = 50, .width = 653, .height = 1,
    .top_most = true, .controls = {}, .events = kEvents};

}  // namespace

const WindowDescription& DockStripWindowDescription() { return kDescription; }
