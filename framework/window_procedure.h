// What Windows calls with each message for our one window: input goes into the polled input
// record, a close asks the frame loop to stop, system commands are eaten, and the program's
// own message ranges reach its callbacks.
#ifndef FRAMEWORK_WINDOW_PROCEDURE_H
#define FRAMEWORK_WINDOW_PROCEDURE_H

#include "framework/platform.h"

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
