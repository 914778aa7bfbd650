// Lifetime of the library and lookup of its handles.
#include "library.h"

#include <cstring>

Library& library() {
    static Library instance;
    return instance;
}

namespace {

// A handle names record `id - 1` when the library filled it: `empty` 0, our kind, spare 0.
template <typename Record, typename Handle>
Record* findRecord(std::vector<Record>& records, const Handle& handle, std::uint8_t kind) {
    if (handle.empty != 0 || handle.kind != kind || handle.spare != 0) return nullptr;
    if (handle.id < 1 || handle.id > records.size()) return nullptr;
    Record& record = records[handle.id - 1];
    return record.live ? &record : nullptr;
}

}  // namespace

RenderTarget* Library::findTarget(const RenderTargetHandle& handle) {
    return findRecord(library().renderTargets, handle, renderTargetKind);
}

Texture* Library::findTexture(const TextureHandle& handle) {
    return findRecord(library().textures, handle, textureKind);
}

RenderTarget* Library::active() {
    Library& lib = library();
    if (lib.activeTarget == 0) return nullptr;
    RenderTarget& target = lib.renderTargets[lib.activeTarget - 1];
    return target.live ? &target : nullptr;
}

void reportLine(const char* text) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(error, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
        WriteFile(error, "\n", 1, &written, nullptr);
    }
    OutputDebugStringA(text);
    OutputDebugStringA("\n");
}

extern "C" {

void TvInitiation(void) {
    library() = Library();
}

void TvClosure(void) {
    Library& lib = library();
    // Whatever the caller left behind goes now; the context must be released (outside any
    // primitive) before deletion.
    if (Library::active() != nullptr) {
        endPrimitive();
        wglMakeCurrent(nullptr, nullptr);
    }
    for (RenderTarget& target : lib.renderTargets) {
        if (!target.live) continue;
        wglDeleteContext(target.context);
        ReleaseDC(target.window, target.deviceContext);
    }
    lib = Library();
}

}  // extern "C"
