#include "tests/support/recording_renderer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "text_layout.h"

namespace {

// Appends ".0" to a number that printf shows as a bare integer, so doubles never read as ints.
std::string withPoint(const char* printed) {
    std::string text = printed;
    if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
    return text;
}

template <typename Handle>
std::string handleText(const Handle& handle) {
    char text[96];
    std::snprintf(text, sizeof text, "{empty=%u, kind=%u, spare=%u, id=%" PRIu32 "}", unsigned{handle.empty},
                  unsigned{handle.kind}, unsigned{handle.spare}, handle.id);
    return text;
}

template <typename Handle>
void fill(Handle& handle, std::uint8_t kind) {
    RecordingRenderer& renderer = recordingRenderer();
    handle.empty = 0;
    handle.kind = kind;
    handle.spare = 0;
    handle.id = renderer.nextId++;
}

std::string join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

void logCall(const char* function, const std::vector<std::string>& arguments) {
    recordingRenderer().calls.push_back(std::string(function) + "(" + join(arguments) + ")");
}

constexpr std::uint8_t renderTargetKind = 1;
constexpr std::uint8_t textureKind = 2;

}  // namespace

std::string formatDouble(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return withPoint(text);
}

std::string formatFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return withPoint(text);
}

std::string formatHandle(const TextureHandle& handle) {
    return handleText(handle);
}

std::string formatHandle(const RenderTargetHandle& handle) {
    return handleText(handle);
}

std::string formatPointer(const void* pointer) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(pointer));
    return text;
}

void RecordingRenderer::reset() {
    *this = RecordingRenderer{};
}

std::vector<std::string> RecordingRenderer::named(const std::string& function) const {
    std::vector<std::string> lines;
    const std::string prefix = function + "(";
    for (const std::string& line : calls) {
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    }
    return lines;
}

std::vector<double> numericArguments(const std::string& line) {
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    std::vector<double> numbers;
    std::size_t start = open + 1;
    while (start < close) {
        const std::size_t end = std::min(line.find(", ", start), close);
        const std::string text = line.substr(start, end - start);
        char* parsedEnd = nullptr;
        const double value = std::strtod(text.c_str(), &parsedEnd);
        if (text.empty() || parsedEnd != text.c_str() + text.size()) return {};
        numbers.push_back(value);
        start = end == close ? close : end + 2;
    }
    return numbers;
}

std::vector<TvQuad> loggedQuads(const std::string& line) {
    if (line.compare(0, 12, "TvQuadsDraw(") != 0) return {};
    const std::vector<double> numbers = numericArguments(line);
    if (numbers.empty() || numbers.size() != 1 + 20 * static_cast<std::size_t>(numbers[0])) return {};
    std::vector<TvQuad> quads(static_cast<std::size_t>(numbers[0]));
    for (std::size_t q = 0; q < quads.size(); ++q) {
        const double* at = &numbers[1 + 20 * q];
        for (int c = 0; c < 4; ++c) {
            quads[q].corners[c] = {static_cast<float>(at[4 * c]), static_cast<float>(at[4 * c + 1]),
                                   static_cast<float>(at[4 * c + 2]), static_cast<float>(at[4 * c + 3])};
        }
        quads[q].red = static_cast<float>(at[16]);
        quads[q].green = static_cast<float>(at[17]);
        quads[q].blue = static_cast<float>(at[18]);
        quads[q].alpha = static_cast<float>(at[19]);
    }
    return quads;
}

RecordingRenderer& recordingRenderer() {
    static RecordingRenderer renderer;
    return renderer;
}

extern "C" {

void TvInitiation(void) {
    logCall("TvInitiation", {});
}

void TvClosure(void) {
    logCall("TvClosure", {});
}

int TvRenderTargetCreate(RenderTargetHandle* target, void* window, int format, int colourDepth,
                         std::uint32_t flags, int reserved) {
    RecordingRenderer& renderer = recordingRenderer();
    if (renderer.renderTargetCreateResult != 0 && target != nullptr) fill(*target, renderTargetKind);
    const std::string filled = target != nullptr ? "&" + formatHandle(*target) : "null";
    logCall("TvRenderTargetCreate",
            {filled, formatPointer(window), std::to_string(format), std::to_string(colourDepth),
             std::to_string(flags), std::to_string(reserved)});
    return renderer.renderTargetCreateResult;
}

void TvRenderTargetActivate(RenderTargetHandle target) {
    logCall("TvRenderTargetActivate", {formatHandle(target)});
}

void TvRenderTargetDestroy(RenderTargetHandle target) {
    logCall("TvRenderTargetDestroy", {formatHandle(target)});
}

void TvRenderVsync(int interval) {
    logCall("TvRenderVsync", {std::to_string(interval)});
}

void TvRenderViewport(void) {
    logCall("TvRenderViewport", {});
}

void TvRenderScene(int clearMask) {
    logCall("TvRenderScene", {std::to_string(clearMask)});
}

void TvSetState(int id, ...) {
    std::vector<std::string> arguments{std::to_string(id)};
    std::va_list values;
    va_start(values, id);
    switch (id) {
    case 78:
    case 79:
    case 92:
    case 100:
    case 146: arguments.push_back(std::to_string(va_arg(values, int))); break;
    case 147:
        for (int i = 0; i < 2; ++i)
            arguments.push_back(std::to_string(va_arg(values, int)));
        break;
    case 81:
    case 82: arguments.push_back(formatDouble(va_arg(values, double))); break;
    case 236:
    case 237:
        for (int i = 0; i < 4; ++i)
            arguments.push_back(formatDouble(va_arg(values, double)));
        break;
    default: break;
    }
    va_end(values);
    logCall("TvSetState", arguments);
}

void TvCameraOrtho(double left, double top, double width, double height, double turn) {
    logCall("TvCameraOrtho", {formatDouble(left), formatDouble(top), formatDouble(width),
                              formatDouble(height), formatDouble(turn)});
}

void TvMatrixPush(void) {
    logCall("TvMatrixPush", {});
}

void TvMatrixPop(void) {
    logCall("TvMatrixPop", {});
}

void TvMatrixTranslate(double x, double y, double z) {
    logCall("TvMatrixTranslate", {formatDouble(x), formatDouble(y), formatDouble(z)});
}

void TvMatrixRotate(double degrees, double axisX, double axisY, double axisZ) {
    logCall("TvMatrixRotate",
            {formatDouble(degrees), formatDouble(axisX), formatDouble(axisY), formatDouble(axisZ)});
}

void TvMatrixScale(double x, double y, double z) {
    logCall("TvMatrixScale", {formatDouble(x), formatDouble(y), formatDouble(z)});
}

void TvPrimitiveBegin(int mode) {
    logCall("TvPrimitiveBegin", {std::to_string(mode)});
}

void TvPutTexvertex(double s, double t) {
    logCall("TvPutTexvertex", {formatDouble(s), formatDouble(t)});
}

void TvPutVertex(double x, double y, double z) {
    logCall("TvPutVertex", {formatDouble(x), formatDouble(y), formatDouble(z)});
}

void TvPrimitiveEnd(void) {
    logCall("TvPrimitiveEnd", {});
}

void TvQuadsDraw(const TvQuad* quads, int count) {
    std::vector<std::string> arguments{std::to_string(count)};
    if (quads == nullptr) arguments.emplace_back("null");
    for (int i = 0; quads != nullptr && i < count; ++i) {
        for (const TvQuadCorner& corner : quads[i].corners) {
            for (const float value : {corner.x, corner.y, corner.s, corner.t})
                arguments.push_back(formatFloat(value));
        }
        for (const float value : {quads[i].red, quads[i].green, quads[i].blue, quads[i].alpha})
            arguments.push_back(formatFloat(value));
    }
    logCall("TvQuadsDraw", arguments);
}

void TvTextureCreate(TextureHandle* texture) {
    if (texture != nullptr) fill(*texture, textureKind);
    logCall("TvTextureCreate", {texture != nullptr ? "&" + formatHandle(*texture) : "null"});
}

int TvTextureLoad(TextureHandle texture, const char* fileName, int mipmaps) {
    const std::string name = fileName != nullptr ? "\"" + std::string(fileName) + "\"" : "null";
    logCall("TvTextureLoad", {formatHandle(texture), name, std::to_string(mipmaps)});
    return recordingRenderer().textureLoadResult;
}

void TvTextureParameter(int id, float value) {
    logCall("TvTextureParameter", {std::to_string(id), formatFloat(value)});
}

int* TvTextureGet(TextureHandle texture, int what) {
    RecordingRenderer& renderer = recordingRenderer();
    logCall("TvTextureGet", {formatHandle(texture), std::to_string(what)});
    renderer.queryAnswer = what == 234 ? renderer.textureWidth : what == 235 ? renderer.textureHeight : 0;
    return &renderer.queryAnswer;
}

void TvTextureActivate(TextureHandle texture) {
    logCall("TvTextureActivate", {formatHandle(texture)});
}

void TvTextureDestroy(TextureHandle texture) {
    logCall("TvTextureDestroy", {formatHandle(texture)});
}

void TvTextDraw(double x, double y, double height, const char* text) {
    const std::string quoted = text != nullptr ? "\"" + std::string(text) + "\"" : "null";
    logCall("TvTextDraw", {formatDouble(x), formatDouble(y), formatDouble(height), quoted});
}

// Measured as the library measures, from the same glyph table.
double TvTextWidth(double height, const char* text) {
    const std::string quoted = text != nullptr ? "\"" + std::string(text) + "\"" : "null";
    logCall("TvTextWidth", {formatDouble(height), quoted});
    return textWidth(height, text);
}

double TvDirectionAlpha(double x1, double y1, double z1, double x2, double y2, double z2) {
    logCall("TvDirectionAlpha", {formatDouble(x1), formatDouble(y1), formatDouble(z1), formatDouble(x2),
                                 formatDouble(y2), formatDouble(z2)});
    return recordingRenderer().directionAlpha;
}

}  // extern "C"
