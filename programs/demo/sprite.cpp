#include "sprite.h"

#include "framework/shapes.h"
#include "framework/wrapping_difference.h"

void drawSprite(const Sprite& sprite) {
    if (sprite.texture.empty != 0) return;
    TvTextureActivate(sprite.texture);
    TvPrimitiveBegin(TV_QUADS);
    // Corner offsets from the pivot, in ints as the record holds them; corner 1 carries
    // texture coordinate (0, 0) and the corners run clockwise on a y-down screen.
    const std::int32_t left = wrappingDifference(0, sprite.pivotX);
    const std::int32_t top = wrappingDifference(0, sprite.pivotY);
    const std::int32_t right = wrappingDifference(sprite.width, sprite.pivotX);
    const std::int32_t bottom = wrappingDifference(sprite.height, sprite.pivotY);
    putRectangle(left, top, right, bottom);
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
