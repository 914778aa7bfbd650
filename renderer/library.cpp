// Minimal exports so the program links; the OpenGL implementation replaces these.
#include "TarvoCore.h"

extern "C" {
void TvInitiation(void) {}
void TvClosure(void) {}
int TvRenderTargetCreate(RenderTargetHandle*, void*, int, int, std::uint32_t, int) { return 0; }
void TvRenderTargetActivate(RenderTargetHandle) {}
void TvRenderTargetDestroy(RenderTargetHandle) {}
void TvRenderVsync(int) {}
void TvRenderViewport(void) {}
void TvRenderScene(int) {}
void TvSetState(int, ...) {}
void TvCameraOrtho(double, double, double, double, double) {}
void TvMatrixPush(void) {}
void TvMatrixPop(void) {}
void TvMatrixTranslate(double, double, double) {}
void TvMatrixRotate(double, double, double, double) {}
void TvMatrixScale(double, double, double) {}
void TvPrimitiveBegin(int) {}
void TvPutTexvertex(double, double) {}
void TvPutVertex(double, double, double) {}
void TvPrimitiveEnd(void) {}
void TvTextureCreate(TextureHandle*) {}
int TvTextureLoad(TextureHandle, const char*, int) { return 0; }
void TvTextureParameter(int, float) {}
int* TvTextureGet(TextureHandle, int) { static int zero; zero = 0; return &zero; }
void TvTextureActivate(TextureHandle) {}
void TvTextureDestroy(TextureHandle) {}
double TvDirectionAlpha(double, double, double, double, double, double) { return 0.0; }
}
