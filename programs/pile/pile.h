// The pile: thousands of circular bodies in two groups (each collides only with its own),
// falling under gravity in the window as in a box, and a large body under the pointer that
// pushes through them. The left button drops 100 more at the pointer; the wheel changes the
// pointer body's size; once a second the figures on screen are renewed; Escape ends it.
#ifndef PROGRAMS_PILE_PILE_H
#define PROGRAMS_PILE_PILE_H

#include <cstdint>
#include <string>

#include <TarvoCore.h>

#include "figures.h"
#include "framework/platform.h"
#include "framework/random_sequence.h"
#include "pile_options.h"

constexpr std::int32_t bodiesDropped = 100;  // bodies the left button adds
constexpr double pointerRadiusStep = 4.0;    // pixels the wheel adds or takes per step
constexpr double smallestPointerRadius = 8.0;
constexpr double largestPointerRadius = 120.0;
constexpr double figuresHeight = 18.0;  // pixels: the glyphs of the figures on screen

struct Pile {
    std::int32_t pointerBodies[2] = {-1, -1};  // physics body indices: one per group, both under
                                               // the pointer, so that it pushes both groups
    double pointerRadius = 40.0;               // pixels: the pointer bodies' radius
    std::int32_t firstBody = -1;               // physics body index of the first falling body
    std::int32_t bodyCount = 0;                // falling bodies, at consecutive indices; body
                                               // firstBody + i is in group i % 2
    RandomSequence random;                     // the pile's own random numbers, from the
                                               // template's seed: where bodies fall
    TextureHandle disc;                        // disc.tvt: a white disc, coloured when drawn
    Figures figures;                           // the frame and step times of the current second
    std::string shownFigures;                  // text: the last second's figures, on screen
    PileOptions options;                       // what the command line asked for
};

extern Pile pile;

// Reads the command line (pile.exe [--bodies N]) into pile.options before the window is made;
// a bad one is reported as a start-up failure with exit code 2, and no window is made.
void pileOptions(const char* commandLine);

// Starts the random numbers from the template's seed, builds the world with the pointer bodies
// and pile.options.bodies falling bodies, and sets the rendering states on the render target
// given by its two words.
void pileSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
               std::uint32_t targetSecondWord);

// Loads the disc picture, runs the frame loop with pileFrame, and releases the picture.
void pileMain();

// One frame: Escape, wheel and left button; the pointer bodies under the pointer; one step,
// timed; the falling bodies back inside the window; the bodies and the figures drawn (the
// figures renewed once a second).
void pileFrame(HWND window);

// Adds `count` falling bodies of radii 4 to 12 at random places of the rectangle whose top
// left corner is (left, top), in window pixels; their groups alternate.
void dropBodies(std::int32_t count, double left, double top, double width, double height);

#endif
