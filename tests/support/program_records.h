// The one reset of every test: puts every program-wide record back as program start leaves
// it, so that a test program passes run whole and in any order. The framework's records
// (framework/README.md lists them): the clock source read again, the window record at its
// defaults with the default title, the first tray icon identifier, an empty task list, and
// FrameLoop, InputState, the start-up failure and the replay record (no recording, seed 1) as
// their accessors build them; the empty physics world (physics/world_reset.h); and the test's
// stand-ins: a fresh simulated machine with an empty call log and an empty recording renderer.
// A program's own records are put back by its tests' fixture, after this.
#ifndef TESTS_SUPPORT_PROGRAM_RECORDS_H
#define TESTS_SUPPORT_PROGRAM_RECORDS_H

void resetProgramRecords();

#endif
