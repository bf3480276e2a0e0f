/*
 * Simulates particles on the CPU: each Step ages and moves the live ones, then walks the emission
 * clock forward and adds new ones. Play, Stop and Pause only switch the state and the clock, for
 * one system or a whole tree through ForTree; Step acts on them later. Enabling registers the
 * system with the world's EffectsSystem and disabling takes it out again. All random draws come
 * from one generator per system, seeded before the first play or emission.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/effects_system.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// Keeps a cycle longer than zero, so every full cycle in Step uses up some of the frame's time.
constexpr float kMinDuration = 1e-3f;
constexpr int kMaxCyclesPerStep = 16;  // a huge frame does not loop a short cycle forever
const Vector3 kGravity(0.0f, -9.81f, 0.0f);

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::vector<ParticleSystem*>& Scratch() {
    static std::vector<ParticleSystem*> scratch;
    return scratch;
}

}  // namespace

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren || !sceneObject()) {
        f(*this);
        return;
    }
    // Nothing below calls back into particle systems, so one scratch list serves every call.
    std::vector<ParticleSystem*>& tree = Scratch();
    tree.clear();
    sceneObject()->GetAllInChildren(tree, true);
    for (ParticleSystem* p : tree)
        f(*p);
    tree.clear();
}

// A non-zero randomSeed wins, then the next seed of the world's effects system, then a constant
// when there is no world. This happens once, so changing randomSeed afterwards has no effect.
void ParticleSystem::EnsureSeeded() {
    if (m_seeded) return;
    World* w = world();
    m_random.Seed(randomSeed != 0 ? randomSeed : w ? w->System<EffectsSystem>().NextSeed() : 0x5eed1234u);
    m_seeded = true;
}

void ParticleSystem::OnEnable() {
    world()->System<EffectsSystem>().Add(this);
    // Starts this system alone; playOnAwake is a setting of each system, so children are not
    // started from here.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (World* w = world())
        if (auto* s = w->FindSystem<EffectsSystem>()) s->Remove(this);
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.m_state == State::Playing) return;
        // Only a start from Stopped resets the clock. Resuming from Paused keeps the time, the
        // delay left and the fraction of a particle still owed.
        if (p.m_state == State::Stopped) {
            p.m_time = 0.0f;
            p.m_delayLeft = std::max(0.0f, p.main.startDelay);
            p.m_emitCarry = 0.0f;
            p.m_finished = false;
        }
        p.EnsureSeeded();
        p.m_particles.reserve(static_cast<std::size_t>(std::max(0, p.main.maxParticles)));
        p.m_state = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        // Without the clear, the particles live on because Step simulates them before it looks at
        // the state.
        p.m_state = State::Stopped;
        p.m_time = 0.0f;
        p.m_finished = true;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.m_particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.m_state == State::Playing) p.m_state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.m_particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    const_cast<ParticleSystem*>(this)->ForTree(withChildren, [&](ParticleSystem& p) {
        alive = alive || p.m_state != State::Stopped || !p.m_particles.empty();
    });
    return alive;
}

bool ParticleSystem::isEmitting() const {
    return m_state == State::Playing && !m_finished;
}

void ParticleSystem::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("ParticleSystem time must be a finite number of seconds", this);
        return;
    }
    const float duration = std::max(main.duration, kMinDuration);
    m_time = Math::Clamp(seconds, 0.0f, duration);
    m_emitCarry = 0.0f;
    // With a duration of 5, a time of 7 becomes 5: a one-shot system is then finished, while a
    // looping one that is playing wraps to 0 in its next Step.
    m_finished = m_state == State::Stopped || (!main.looping && m_time >= duration);
}

float ParticleSystem::Draw(const FloatRange& r) {
    // Equal bounds use up no random number, so making a range constant shifts the draws that
    // follow it.
    if (r.min == r.max) return r.min;
    return r.min + (r.max - r.min) * m_random.NextFloat01();
}

void ParticleSystem::Emit(int count) {
    EnsureSeeded();
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
    const float lifetime = Draw(main.startLifetime);
    // Written as a negation so that NaN is refused too; Simulate divides by the lifetime.
    if (!(lifetime > 0.0f)) return;

    Vector3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
    switch (shape.type) {
        case ParticleShapeType::Point:
            break;
        // A uniform z with a uniform angle spreads directions evenly over the sphere. The cube
        // root fills the volume evenly: a draw of 0.125 gives half the radius, within which lies
        // one eighth of the volume.
        case ParticleShapeType::Sphere: {
            const float z = 2.0f * m_random.NextFloat01() - 1.0f;
            const float phi = 2.0f * Math::kPi * m_random.NextFloat01();
            const float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = Vector3(rxy * std::cos(phi), rxy * std::sin(phi), z);
            pos = dir * (shape.radius * std::cbrt(m_random.NextFloat01()));
            break;
        }
        case ParticleShapeType::Cone: {
            // Particles from the rim lean out by the full angle, those from the centre go straight.
            const float frac = std::sqrt(m_random.NextFloat01());
            const float phi = 2.0f * Math::kPi * m_random.NextFloat01();
            // The square root above spreads points evenly over the disc. A draw of 0.25 gives frac
            // 0.5: half the radius out and, for an angle of 25, a tilt of 12.5 degrees.
            const float tilt = Math::Clamp(shape.angle, 0.0f, 90.0f) * Math::kDeg2Rad * frac;
            pos = Vector3(std::cos(phi), std::sin(phi), 0.0f) * (shape.radius * frac);
            dir = Vector3(std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt));
            break;
        }
        case ParticleShapeType::Box:
            pos = Vector3(m_random.NextFloat01() - 0.5f, m_random.NextFloat01() - 0.5f,
                          m_random.NextFloat01() - 0.5f) *
                  shape.boxSize;
            break;
    }
    // World-space particles are placed once, here, and do not follow the object afterwards.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        pos = transform()->TransformPoint(pos);
        dir = transform()->TransformDirection(dir);
    }

    Particle p;
    p.position = pos;
    p.velocity = dir * Draw(main.startSpeed);
    p.startColor = p.color = main.startColor;
    p.startSize = p.size = Draw(main.startSize);
    p.lifetime = lifetime;
    if (colorOverLifetime.enabled) p.color = Multiply(p.startColor, colorOverLifetime.start);
    if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.start;
    m_particles.push_back(p);
}

// The span is half-open, so a burst at 1.0 fires in the step from 1.0 to 1.5 and not also in the
// one ending at 1.0. The step that ends a cycle also takes bursts at or past its end, which no
// later step would reach.
void ParticleSystem::EmitBursts(float from, float to, bool cycleEnd) {
    for (const ParticleBurst& b : emission.bursts)
        if ((b.time >= from && b.time < to) || (cycleEnd && b.time >= to)) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    Vector3 g = kGravity * main.gravityModifier;
    // Gravity points down in the world, so it is turned into the object's space when positions are
    // local.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && transform())
        g = transform()->InverseTransformDirection(g);
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is handled next.
            // Removal is cheap but does not keep the order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        if (colorOverLifetime.enabled)
            p.color = Multiply(p.startColor, Math::Lerp(colorOverLifetime.start, colorOverLifetime.end, t));
        if (sizeOverLifetime.enabled)
            p.size = p.startSize * Math::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t);
        ++i;
    }
}

void ParticleSystem::Step(float dt) {
    // The negated test refuses NaN along with negative times.
    if (!(dt >= 0.0f) || std::isinf(dt) || m_state == State::Paused) return;
    // Runs before emission, so particles made in this step start at age 0 and first move in the
    // next one.
    Simulate(dt);
    if (m_state != State::Playing) return;

    float remaining = dt;
    // The delay takes only its share of the frame: with 0.3 left and a dt of 0.5, emission still
    // gets 0.2.
    if (m_delayLeft > 0.0f) {
        const float used = std::min(m_delayLeft, remaining);
        m_delayLeft -= used;
        remaining -= used;
    }
    const float duration = std::max(main.duration, kMinDuration);
    for (int cycles = 0; remaining > 0.0f && !m_finished && cycles < kMaxCyclesPerStep;) {
        // Cuts the frame at the cycle's end, so one long frame can cover several cycles, each with
        // its own bursts.
        const float step = std::min(remaining, duration - m_time);
        const float end = m_time + step;
        const bool cycleEnd = end >= duration;
        if (emission.enabled) {
            // The carry keeps the rate exact across frames: at 10 a second, a step of 0.25 owes
            // 2.5, emits 2 and keeps 0.5, so the next such step emits 3.
            m_emitCarry += std::max(0.0f, emission.rateOverTime) * step;
            const int n = static_cast<int>(std::floor(m_emitCarry));
            m_emitCarry -= static_cast<float>(n);
            Emit(n);
            EmitBursts(m_time, end, cycleEnd);
        }
        remaining -= step;
        m_time = end;
        if (cycleEnd) {
            ++cycles;
            if (main.looping) {
                m_time = 0.0f;
            } else {
                m_time = duration;
                m_finished = true;
            }
        }
    }
    // A one-shot system counts as playing until its last particle dies, and only then stops
    // itself.
    if (m_finished && m_particles.empty()) {
        m_state = State::Stopped;
        m_time = 0.0f;
    }
}

}  // namespace Platform
