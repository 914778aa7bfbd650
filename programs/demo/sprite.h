// The demo's picture: a texture drawn as a rectangle of a given size (Sprite), and where and
// how that rectangle is placed in the world (SpriteTransform). Both draw through the rendering
// library's matrix stack and immediate primitives, inside whatever camera the caller has set.
#ifndef PROGRAMS_DEMO_SPRITE_H
#define PROGRAMS_DEMO_SPRITE_H

#include <cstdint>

#include <TarvoCore.h>

// What is drawn. The rectangle always shows the whole texture once (texture coordinates 0..1).
struct Sprite {
    TextureHandle texture;    // texture drawn; nothing is drawn while its `empty` byte is set
    std::int32_t width = 0;   // world units: width of the rectangle
    std::int32_t height = 0;  // world units: height of the rectangle
    std::int32_t pivotX = 0;  // world units: pivot x, from the corner with texture coordinate (0, 0)
    std::int32_t pivotY = 0;  // world units: pivot y, from the same corner
};

// Where the sprite goes: the pivot lands on the position; rotations and scale act about it.
struct SpriteTransform {
    double positionX = 0.0;    // world units: translation along x
    double positionY = 0.0;    // world units: translation along y
    double positionZ = 0.0;    // world units: translation along z
    double angleZ = 0.0;       // rendering library's angle unit (degrees): turn in the screen plane
    double angleY = 0.0;       // rendering library's angle unit (degrees): turn about the y axis
    double angleX = 0.0;       // rendering library's angle unit (degrees): turn about the x axis
    double scaleX = 1.0;       // factor: scale along x
    double scaleY = 1.0;       // factor: scale along y
    double scaleZ = 1.0;       // factor: scale along z
    Sprite* sprite = nullptr;  // the sprite placed; not owned
};

// Draws the sprite's picture on one quad in the coordinates the matrix gives; a sprite whose
// texture is empty makes no library call at all. Reads the sprite only.
void drawSprite(const Sprite& sprite);

// Draws the transform's sprite moved, turned (about x, then y, then z) and scaled as the
// transform says, and puts the matrix back as it was. The seven matrix calls always happen, also
// when `sprite` is null; then nothing is drawn between them.
void drawSpriteTransform(const SpriteTransform& transform);

#endif
