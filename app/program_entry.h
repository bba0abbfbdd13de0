// The program's spine: start-up of the run time and the program-wide state, the start
// window, the message loop, and the end routine. The start-up work that MainWindow's created
// event starts is in app/frame/startup_work.h.
#pragma once

// Runs the whole program on the window thread; 0 once the last window has gone.
int ProgramEntry();

// From now on every page request and download that fails writes one warning with its address
// and reason to the memefinder.web log category (runtime/log_categories.h).
void LogRequestFailures();

// Creates the seven program-wide arrays: the empty URL and file lists and the two rings of
// 128 empty slots.
void InitGlobals();

// The end routine, on the window thread after the message loop: releases every program-wide
// text, byte array and array, each under its lock. The rings are closed rather than freed:
// their slots keep their places, empty, and a prefetch worker still running finds the ring
// closed at its next locked step, pushes nothing and ends (rings stay in static storage,
// which the process never destroys before it ends).
void FreeGlobals();
