// The window and control run time: everything the application calls of it.
#pragma once

#include "runtime/dialogs.h"
#include "runtime/picture_render.h"
#include "runtime/properties.h"
#include "runtime/threads.h"
#include "runtime/window_description.h"
#include "runtime/windows.h"
