// Puts every program-wide record of the framework back as program initialisation leaves it,
// so that a test program passes run whole and in any order: the simulated machine, the clock
// source read from it, FrameLoop and InputState as their accessors build them, the window
// record at its defaults with the default title, the first tray icon identifier, no start-up
// failure reported, an empty task list and an empty recording renderer. The physics world has its own reset
// (physics/world_reset.h); a program's own records are reset by its tests.
#ifndef TESTS_SUPPORT_PROGRAM_RECORDS_H
#define TESTS_SUPPORT_PROGRAM_RECORDS_H

void resetProgramRecords();

#endif
