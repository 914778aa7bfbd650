// Render targets: an OpenGL context on a window, activation, vsync, viewport and showing
// the frame.
#include "library.h"

namespace {

// The one format id the library knows: double-buffered RGBA with a depth buffer.
constexpr int formatDoubleBufferedRgbaDepth = 68;

using SwapIntervalProc = BOOL(WINAPI*)(int interval);

// Vsync needs an extension that the context may lack; without it the driver's default stands.
void applySwapInterval(int interval) {
    const auto swapInterval =
        reinterpret_cast<SwapIntervalProc>(reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
    if (swapInterval != nullptr) swapInterval(interval);
}

bool choosePixelFormat(HDC deviceContext, int colourDepth) {
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = static_cast<BYTE>(colourDepth >= 8 && colourDepth <= 32 ? colourDepth : 32);
    wanted.cAlphaBits = colourDepth == 32 ? 8 : 0;
    wanted.cDepthBits = 24;
    wanted.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(deviceContext, &wanted);
    return format != 0 && SetPixelFormat(deviceContext, format, &wanted);
}

}  // namespace

void clearIfPending() {
    RenderTarget* target = Library::active();
    if (target == nullptr || !target->clearPending) return;
    glClear(library().state.clearMask);
    target->clearPending = false;
}

extern "C" {

// `flags`' lowest byte 1 asks for an accelerated format; the library takes the best format
// the driver offers either way, so it is not examined. `reserved` is not examined either.
int TvRenderTargetCreate(RenderTargetHandle* target, void* window, int format, int colourDepth,
                         std::uint32_t, int) {
    if (target == nullptr || format != formatDoubleBufferedRgbaDepth) return 0;
    const HWND windowHandle = static_cast<HWND>(window);
    if (windowHandle == nullptr || !IsWindow(windowHandle)) return 0;

    const HDC deviceContext = GetDC(windowHandle);
    if (deviceContext == nullptr) return 0;
    const HGLRC context = choosePixelFormat(deviceContext, colourDepth)
                              ? wglCreateContext(deviceContext)
                              : nullptr;
    if (context == nullptr) {
        ReleaseDC(windowHandle, deviceContext);
        return 0;
    }

    Library& lib = library();
    RenderTarget record;
    record.window = windowHandle;
    record.deviceContext = deviceContext;
    record.context = context;
    record.live = true;
    lib.renderTargets.push_back(record);

    RenderTargetHandle filled;
    filled.empty = 0;
    filled.kind = renderTargetKind;
    filled.id = static_cast<std::uint32_t>(lib.renderTargets.size());
    *target = filled;
    return 1;
}

void TvRenderTargetActivate(RenderTargetHandle handle) {
    RenderTarget* target = Library::findTarget(handle);
    if (target == nullptr || !wglMakeCurrent(target->deviceContext, target->context)) return;
    Library& lib = library();
    lib.activeTarget = handle.id;
    lib.inPrimitive = false;
    target->clearPending = true;
    applyRenderState(lib.state);
    if (lib.state.swapInterval >= 0) applySwapInterval(lib.state.swapInterval);
}

void TvRenderTargetDestroy(RenderTargetHandle handle) {
    RenderTarget* target = Library::findTarget(handle);
    if (target == nullptr) return;
    Library& lib = library();
    if (lib.activeTarget == handle.id) {
        wglMakeCurrent(nullptr, nullptr);
        lib.activeTarget = 0;
        lib.inPrimitive = false;
    }
    // The textures made in this context die with it.
    for (Texture& texture : lib.textures) {
        if (texture.owner == handle.id) texture.name = 0;
    }
    wglDeleteContext(target->context);
    ReleaseDC(target->window, target->deviceContext);
    *target = RenderTarget();
}

void TvRenderVsync(int interval) {
    if (interval < 0) return;
    library().state.swapInterval = interval;
    if (Library::active() != nullptr) applySwapInterval(interval);
}

void TvRenderViewport(void) {
    const RenderState& state = library().state;
    if (Library::active() == nullptr || state.viewportWidth <= 0 || state.viewportHeight <= 0) return;
    glViewport(0, 0, state.viewportWidth, state.viewportHeight);
}

// What is cleared for the next frame is state 92's; the argument is the caller's frame
// flag and is not examined.
void TvRenderScene(int) {
    RenderTarget* target = Library::active();
    if (target == nullptr) return;
    Library& lib = library();
    if (lib.inPrimitive) {
        glEnd();
        lib.inPrimitive = false;
    }
    clearIfPending();
    SwapBuffers(target->deviceContext);
    glClear(lib.state.clearMask);
}

}  // extern "C"
