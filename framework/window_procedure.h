// The procedure of the application window's class: records input, turns the close request
// into the end of the frame loop, swallows system commands and forwards application messages.
#ifndef FRAMEWORK_WINDOW_PROCEDURE_H
#define FRAMEWORK_WINDOW_PROCEDURE_H

#include "framework/platform.h"

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
