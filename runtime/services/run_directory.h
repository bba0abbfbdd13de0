// The program's folder: where the settings file and the default favourites folder live.
#pragma once

#include "base/gbk_text.h"

// The folder of the program's executable, without a trailing "/" (so the root folder is the
// empty text and RunDirectory() + "/name" is always right). When the environment variable
// MEMEFINDER_RUN_DIR is set and not empty, its folder stands in for it (made absolute against
// the current folder), so that tests and development runs keep their files out of the build
// folder. Fixed at the first call for the rest of the run.
GbkText RunDirectory();

// Makes RunDirectory() the current folder; a MEMEFINDER_RUN_DIR folder that does not exist yet
// is created first. False when that fails.
bool RunDirectoryMakeCurrent();
