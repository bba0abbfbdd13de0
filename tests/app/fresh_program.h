// A fresh program for each test or cold start in one process: its endpoint variables naming
// the services of a local gallery (GalleryEnvironment), and its program-wide state back at the
// start values (start_values.h).
// Call from the window thread while no worker runs.
#pragma once

#include <cstdlib>

#include "start_values.h"
#include "tests/support/gallery_environment.h"
#include "tests/web/gallery_fixture.h"

// Sets them in this process; the program reads them once, so before anything asks.
inline void PointProgramAtGallery(const GalleryServer& gallery) {
  for (const auto& [variable, value] : GalleryEnvironment(gallery)) setenv(variable.c_str(), value.c_str(), 1);
}
