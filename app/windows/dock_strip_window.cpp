// DockStripWindow: the one-pixel strip at the screen's top edge while MainWindow is slid
// away. It has no controls, and stays above other windows so the mouse can always reach it.
#include "app/frame/top_edge_dock.h"
#include "app/windows/window_numbers.h"

namespace {

constexpr EventBinding kEvents[] = {
    {.control = kWindowItself, .event = EventKind::kCreated, .handler = PlaceDockStrip},
    {.control = kWindowItself, .event = EventKind::kMouseMoved, .handler = RevealMainWindow},
};

constexpr WindowDescription kDescription{
    .id = DockStripWindow, .name = "DockStripWindow", .left = 50, .top = 50, .width = 653, .height = 1,
    .top_most = true, .controls = {}, .events = kEvents};

}  // namespace

const WindowDescription& DockStripWindowDescription() { return kDescription; }
