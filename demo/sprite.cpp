#include "demo/sprite.h"

namespace {

// a - b as a 32-bit machine computes it: wraps around instead of overflowing.
std::int32_t difference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

void drawSprite(const Sprite& sprite) {
    if (sprite.texture.empty != 0) return;
    TvTextureActivate(sprite.texture);
    TvPrimitiveBegin(9);
    // Corner offsets from the pivot, in ints as the record holds them; corner 1 carries
    // texture coordinate (0, 0) and the corners run clockwise on a y-down screen.
    const std::int32_t left = difference(0, sprite.pivotX);
    const std::int32_t top = difference(0, sprite.pivotY);
    const std::int32_t right = difference(sprite.width, sprite.pivotX);
    const std::int32_t bottom = difference(sprite.height, sprite.pivotY);
    TvPutTexvertex(0.0, 0.0);
    TvPutVertex(left, top, 0.0);
    TvPutTexvertex(1.0, 0.0);
    TvPutVertex(right, top, 0.0);
    TvPutTexvertex(1.0, 1.0);
    TvPutVertex(right, bottom, 0.0);
    TvPutTexvertex(0.0, 1.0);
    TvPutVertex(left, bottom, 0.0);
    TvPrimitiveEnd();
}

void drawSpriteTransform(const SpriteTransform& transform) {
    TvMatrixPush();
    TvMatrixTranslate(transform.positionX, transform.positionY, transform.positionZ);
    TvMatrixRotate(transform.angleX, 1.0, 0.0, 0.0);
    TvMatrixRotate(transform.angleY, 0.0, 1.0, 0.0);
    TvMatrixRotate(transform.angleZ, 0.0, 0.0, 1.0);
    TvMatrixScale(transform.scaleX, transform.scaleY, transform.scaleZ);
    if (transform.sprite != nullptr) drawSprite(*transform.sprite);
    TvMatrixPop();
}
