// A stand-in for the rendering library in host tests. It defines every function of
// renderer/include/TarvoCore.h; each call appends one line of text to the log, in call order, and
// the few results the program reads come from answers a test sets beforehand.
//
// Log format: the function name, then its arguments in parentheses, separated by ", ":
//   ints      as integers                         TvSetState(78, 640)
//   doubles   %.17g, plus ".0" when that shows     TvSetState(81, -1.0)
//             neither a point nor an exponent     TvPutVertex(0.5, 1e+20, 0.0)
//   floats    %.9g in the same way                TvTextureParameter(213, 219.0)
//   handles   all four fields                     TvTextureActivate({empty=0, kind=2, spare=0, id=1})
//   pointers  hexadecimal, null as 0x0            TvRenderTargetCreate(&{...}, 0x1a2b, 68, 32, 1, 0)
//   text      in double quotes, null as null      TvTextureLoad({...}, "texture.tvt", 1)
// A handle passed by pointer is logged as "&" and the handle as the call left it (filled).
// TvQuadsDraw logs the count first, then each quad's twenty floats: every corner's x, y, s, t
// in order, then red, green, blue, alpha (a null list logs null after the count).
// TvSetState logs its values by id as TarvoCore.h documents them; for an id without
// values (any other id) it logs the id only. formatDouble, formatFloat, formatHandle and
// formatPointer build expected strings the same way; numericArguments reads the numbers of a
// line back exactly (the printed precision round-trips).
//
// Behaviour as a library would have it:
//   - TvRenderTargetCreate and TvTextureCreate fill their handle: empty 0, kind 1 (render
//     target) or 2 (texture), spare 0, and a fresh id (1, 2, 3, ... shared by both kinds).
//     TvRenderTargetCreate returns renderTargetCreateResult; when that is 0 it leaves the
//     handle untouched.
//   - TvTextureLoad returns textureLoadResult.
//   - TvTextureGet returns a pointer that is always valid, to an int holding the latest
//     query's answer: textureWidth for 234, textureHeight for 235, 0 for any other query.
//   - TvDirectionAlpha returns directionAlpha.
//   - TvTextWidth returns the width the library gives (renderer/text_layout.h, the same glyph
//     advances), so programs lay text out in host tests as they do on Windows. Text is logged
//     byte for byte between the quotes, as passed.
//
// Use: RecordingRenderer& renderer = recordingRenderer(); renderer.reset(); set answers;
// run the code under test; compare renderer.calls (or renderer.named("TvSetState")).
#ifndef TESTS_SUPPORT_RECORDING_RENDERER_H
#define TESTS_SUPPORT_RECORDING_RENDERER_H

#include <cstdint>
#include <string>
#include <vector>

#include <TarvoCore.h>

struct RecordingRenderer {
    std::vector<std::string> calls;    // log lines, oldest first
    int textureWidth = 0;              // pixels: answer of TvTextureGet(..., 234)
    int textureHeight = 0;             // pixels: answer of TvTextureGet(..., 235)
    double directionAlpha = 0.0;       // degrees: answer of every TvDirectionAlpha
    int renderTargetCreateResult = 1;  // 1 or 0: answer of TvRenderTargetCreate
    int textureLoadResult = 1;         // 1 or 0: answer of TvTextureLoad
    std::uint32_t nextId = 1;          // id the next filled handle receives
    int queryAnswer = 0;               // the int TvTextureGet points at

    // Clears the log and puts every answer and the id counter back to the values above.
    void reset();

    // The log lines of one function, in call order (name without parentheses).
    std::vector<std::string> named(const std::string& function) const;
};

// The one recorder of the process; the Tv* functions write into it.
RecordingRenderer& recordingRenderer();

std::string formatDouble(double value);
std::string formatFloat(float value);
std::string formatHandle(const TextureHandle& handle);
std::string formatHandle(const RenderTargetHandle& handle);
std::string formatPointer(const void* pointer);

// The arguments of a log line whose arguments are all numbers, as doubles:
// "TvDirectionAlpha(1.5, 2.0, 0.0, 3.0, 4.0, 0.0)" gives {1.5, 2, 0, 3, 4, 0}.
// An argument that is not a number (a handle, a text, a pointer) makes the result empty.
std::vector<double> numericArguments(const std::string& line);

// The quads of a logged TvQuadsDraw line, read back exactly; empty for any other line.
std::vector<TvQuad> loggedQuads(const std::string& line);

#endif
