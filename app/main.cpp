/*
 * The run time takes the command line and runs ProgramEntry.
 */
#include "app/program_entry.h"
#include "runtime/windows.h"

int main(int argc, char** argv) { RuntimeRunProgram(argc, argv, ProgramEntry); }
