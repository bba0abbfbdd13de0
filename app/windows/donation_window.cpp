// DonationWindow: one skinned surface showing the donation picture.
#include "app/windows/donation_window.h"

#include "app/frame/donation.h"
#include "app/windows/artwork.h"
#include "app/windows/description_rows.h"
#include "app/windows/window_numbers.h"

namespace {

using donation_window::窗口EX1;

// The window's only control, a skinned surface whose background is the donation picture.
constexpr ControlDescription kControls[] = {
    {CONTROL(窗口EX1), .kind = ControlKind::kWindowEx, .width = 48, .height = 48,
     .background_picture = artwork::kDonation},
};

// A left press anywhere on the window, or losing focus, closes it, so a click elsewhere dismisses
// it too. The created event runs CentreDonationWindow.
constexpr EventBinding kEvents[] = {
    {.control = kWindowItself, .event = EventKind::kCreated, .handler = CentreDonationWindow},
    {.control = kWindowItself, .event = EventKind::kLeftPress, .handler = CloseDonationWindow},
    {.control = kWindowItself, .event = EventKind::kLostFocus, .handler = CloseDonationWindow},
};

// 472 by 415, placed at 50,50 before the created handler runs.
constexpr WindowDescription kDescription{
    .id = DonationWindow, .name = "DonationWindow", .left = 50, .top = 50, .width = 472, .height = 415,
    .controls = kControls, .events = kEvents};

}  // namespace

// Returns a reference to the static description, which lasts for the whole run.
const WindowDescription& DonationWindowDescription() { return kDescription; }
