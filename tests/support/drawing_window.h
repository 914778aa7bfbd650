// A plain Win32 window to draw into with TarvoCore (Windows builds: the library's tests and the
// drawing benchmark). Its class has a device context of its own, as a render target needs.
#ifndef TESTS_SUPPORT_DRAWING_WINDOW_H
#define TESTS_SUPPORT_DRAWING_WINDOW_H

#include <windows.h>

// A visible borderless window of `width` x `height` pixels at the screen's top left, its class
// and title `name`, with the messages of its creation handled; null when Windows refuses it.
HWND makeDrawingWindow(const char* name, int width, int height);

#endif
