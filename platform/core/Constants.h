// Engine constants, in one place.
#pragma once

namespace pa {

// Fixed physics step, in scaled seconds.
inline constexpr float kPhysicsStep = 0.02f;

// Longest frame the game sees, in scaled seconds: a stall (a breakpoint, a slow load)
// is taken as this much game time, not more.
inline constexpr float kMaxFrameTime = 1.0f / 3.0f;

// Physics steps one frame may run. At the longest frame, 1/3 s over 0.02 s steps needs
// 17; anything more is dropped rather than let the game fall further behind.
inline constexpr int kMaxPhysicsStepsPerFrame = 17;

// Frames per simulated second in the automation console.
inline constexpr int kConsoleFramesPerSecond = 60;

// Scene-file guards against absurd data.
inline constexpr int kMaxSceneNestingDepth = 64;
inline constexpr long kMaxSceneFileBytes = 16L * 1024 * 1024;
inline constexpr int kMaxSceneObjects = 200000;
inline constexpr int kMaxRepeatCount = 10000;

// Reclaim of hidden, unreachable spawned objects (Scene::reclaim) runs at the end of a
// frame once this many spawned trees were hidden since the last one, or once any were and
// this many frames passed. A reclaim costs a walk over every object of the scene.
inline constexpr unsigned kReclaimAfterHidden = 256;
inline constexpr unsigned kReclaimEveryFrames = 300;

// Reference canvas that UI layouts are written for, in canvas units.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

}  // namespace pa
