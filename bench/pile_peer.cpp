// Pile's scenario (settled_pile.h) stepped by our library and by a general 2D engine a user might
// pick instead, Box2D (Debian's libbox2d-dev), side by side in one run: the same bodies placed in
// the same places, circles of the same radii in two groups that collide only within themselves,
// in a box of four static walls the size of pile's window, at 60 steps a second. Box2D takes the
// iterations its manual gives (8 for velocities, 3 for positions) and runs on one thread as it
// always does, three times over: with its other settings as they come but its bodies never
// sleeping; allowed to sleep, as they are unless told not to; and never sleeping without its
// continuous collision (the time of impact of moving bodies against static ones, on unless
// told otherwise), which is most of its step in this crowd.
//
// Box2D is tuned for bodies of 0.1 to 10 metres, so its world is pile's at 32 length units a
// metre (radii 0.125 to 0.375 m in a box 30 by 16.875 m); its gravity and linear damping give
// the same change of velocity per step as pile's (0.981 units per step down, 0.9 of the velocity
// kept each step). Ours is one of pile's frames without the drawing: the step, then pile's
// walls. Every world first settles for pileSettlingSteps steps, Box2D's without continuous
// collision (with it, a step of 10,000 bodies took about 4 s here, so that settling them would
// take most of an hour), which the two worlds that keep it take up for the timing; each timed
// step follows the one before, in turn for the four worlds.
//
// Reported per step: ours_ms, peer_ms (never sleeping), peer_sleeping_ms, peer_discrete_ms
// (never sleeping, without continuous collision), ours over each, and how many of the sleeping
// world's bodies are awake at the end.
#include <chrono>
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "settled_pile.h"

namespace {

constexpr float unitsPerMetre = 32.0f;
constexpr float stepsPerSecond = 60.0f;
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
// Collision categories: each group meets itself and the walls.
constexpr std::uint16_t wallCategory = 0x4;
constexpr std::uint16_t groupCategory[2] = {0x1, 0x2};

std::unique_ptr<b2World> makePeer(std::int32_t count, bool sleeping) {
    // pileGravity * pileWeight / 1000 units per step, each step: in metres per second squared.
    const float gravity = static_cast<float>(pileGravity * pileWeight / 1000.0) / unitsPerMetre *
                          stepsPerSecond * stepsPerSecond;
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -gravity));  // pile's y points down
    world->SetAllowSleeping(sleeping);
    world->SetContinuousPhysics(false);  // while it settles

    const float width = static_cast<float>(pileWidth) / unitsPerMetre;
    const float height = static_cast<float>(pileHeight) / unitsPerMetre;
    b2BodyDef wallsDef;
    b2Body* walls = world->CreateBody(&wallsDef);
    const b2Vec2 corners[4] = {{0.0f, 0.0f}, {width, 0.0f}, {width, height}, {0.0f, height}};
    for (int side = 0; side < 4; ++side) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[side], corners[(side + 1) % 4]);
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.filter.categoryBits = wallCategory;
        fixture.filter.maskBits = groupCategory[0] | groupCategory[1];
        walls->CreateFixture(&fixture);
    }

    // v' = v / (1 + h c) for linear damping c: 0.9 of the velocity kept per step.
    const float damping = static_cast<float>(1.0 / pileDamping - 1.0) * stepsPerSecond;
    for (const PlacedBody& placed : placePile(count)) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position.Set(static_cast<float>(placed.x) / unitsPerMetre,
                             height - static_cast<float>(placed.y) / unitsPerMetre);
        bodyDef.linearDamping = damping;
        b2Body* body = world->CreateBody(&bodyDef);
        b2CircleShape circle;
        circle.m_radius = static_cast<float>(placed.radius) / unitsPerMetre;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.filter.categoryBits = groupCategory[placed.group];
        fixture.filter.maskBits = groupCategory[placed.group] | wallCategory;
        body->CreateFixture(&fixture);
    }
    return world;
}

void stepPeer(b2World& world) {
    world.Step(1.0f / stepsPerSecond, velocityIterations, positionIterations);
}

template <typename Step>
double secondsOf(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

void pileAgainstPeer(benchmark::State& state) {
    const std::int32_t count = static_cast<std::int32_t>(state.range(0));
    makePile(count);
    const std::unique_ptr<b2World> peer = makePeer(count, false);
    const std::unique_ptr<b2World> sleepingPeer = makePeer(count, true);
    const std::unique_ptr<b2World> discretePeer = makePeer(count, false);
    for (int step = 0; step < pileSettlingSteps; ++step) {
        stepPile(count);
        stepPeer(*peer);
        stepPeer(*sleepingPeer);
        stepPeer(*discretePeer);
    }
    peer->SetContinuousPhysics(true);
    sleepingPeer->SetContinuousPhysics(true);
    double ours = 0.0;
    double peerSeconds = 0.0;
    double sleepingSeconds = 0.0;
    double discreteSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = secondsOf([count] { stepPile(count); });
        ours += seconds;
        peerSeconds += secondsOf([&peer] { stepPeer(*peer); });
        sleepingSeconds += secondsOf([&sleepingPeer] { stepPeer(*sleepingPeer); });
        discreteSeconds += secondsOf([&discretePeer] { stepPeer(*discretePeer); });
        state.SetIterationTime(seconds);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * ours / steps;
    state.counters["peer_ms"] = 1e3 * peerSeconds / steps;
    state.counters["peer_sleeping_ms"] = 1e3 * sleepingSeconds / steps;
    state.counters["peer_discrete_ms"] = 1e3 * discreteSeconds / steps;
    state.counters["ratio"] = ours / peerSeconds;
    state.counters["ratio_sleeping"] = ours / sleepingSeconds;
    state.counters["ratio_discrete"] = ours / discreteSeconds;
    int awake = 0;
    for (const b2Body* body = sleepingPeer->GetBodyList(); body != nullptr; body = body->GetNext()) {
        awake += body->GetType() == b2_dynamicBody && body->IsAwake();
    }
    state.counters["peer_awake"] = awake;
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::int64_t bodies : {1000, 2000, 5000, 10000}) {
        benchmark::RegisterBenchmark("pileAgainstPeer", pileAgainstPeer)
            ->ArgName("bodies")
            ->Arg(bodies)
            ->Iterations(bodies <= 2000   ? 200
                         : bodies <= 5000 ? 60
                                          : 10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
