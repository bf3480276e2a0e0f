#pragma once

#include <cstdint>

namespace Platform {

// Waits and delays fall due this close to their time, so float step sums do not slip a frame.
inline constexpr double kTimeTolerance = 1e-5;

// The clock of the current world. Scaled time stops while the time scale is 0; unscaled and real
// time advance regardless. Inside a physics step deltaTime is the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Longest frame the scaled clock accepts; longer frames are cut to it.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static bool inFixedTimeStep();
};

struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;  // scaled time when the scene loaded
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace Platform
