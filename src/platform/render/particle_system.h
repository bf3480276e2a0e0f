#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/random.h"

namespace Platform {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleShapeType { Point = 0, Sphere = 1, Cone = 2, Box = 3 };

// A value drawn uniformly between two bounds for each new particle (equal bounds: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleMain {
    float duration = 5.0f;  // one cycle of emission, in seconds
    bool looping = true;
    float startDelay = 0.0f;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // multiple of (0, -9.81, 0)
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
};

struct ParticleBurst {
    float time = 0.0f;  // within the cycle
    int count = 30;
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

// Where new particles start (in the system's local space) and which way they go: a point or a
// box shoots along +z, a sphere outwards, a cone along +z spread by `angle` degrees from a disc
// of `radius`.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vector3 boxSize{1.0f};
};

// Colour and size multiplied, over each particle's life, from the start value to the end value.
struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start = Color::White();
    Color end = Color::White();
};
struct ParticleSizeOverLifetime {
    bool enabled = false;
    float start = 1.0f;
    float end = 1.0f;
};

// One live particle, ready to draw: position in the simulation space (the system's local
// space, or the world), colour and size after the over-lifetime modules.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color startColor;
    Color color;
    float startSize = 1.0f;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A particle emitter with a small simulation (emission rate and bursts, shapes, gravity,
// colour and size over lifetime). States: playing, paused or stopped; a stopped system lets
// its particles live out their lives unless cleared. The window draws `particles()` as
// camera-facing quads with `material`.
class ParticleSystem : public Component {
public:
    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    Ref<Material> material;
    uint32_t randomSeed = 0;  // 0: a seed of the run's own; taken when it first plays or emits

    // "withChildren" takes every particle system of the object's children, active or not.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles; the playing state stays as it is.
    void Clear(bool withChildren = true);
    // Playing, or still holding live particles.
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    // Playing and within a cycle that makes particles (a stopped or finished system emits none).
    bool isEmitting() const;
    // Seconds into the current cycle, 0 to `main.duration`.
    float time() const { return m_time; }
    void SetTime(float seconds);
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    std::span<const Particle> particles() const { return m_particles; }

    // Adds particles now, whatever the state.
    void Emit(int count);
    // Advances the simulation (the effects system calls it every frame while enabled).
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForTree(bool withChildren, F&& f);
    void EnsureSeeded();
    void EmitOne();
    void EmitBursts(float from, float to, bool cycleEnd);
    void Simulate(float dt);
    float Draw(const FloatRange& r);

    State m_state = State::Stopped;
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_emitCarry = 0.0f;
    bool m_finished = false;  // a non-looping cycle has ended
    bool m_seeded = false;
    RandomGenerator m_random;
    std::vector<Particle> m_particles;
};

}  // namespace Platform
