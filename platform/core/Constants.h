// Engine constants, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pa {

// Fixed physics step, in scaled seconds.
inline constexpr float kPhysicsStep = 0.02f;

// Longest frame the game sees, in scaled seconds: a stall (a breakpoint, a slow load)
// is taken as this much game time, not more.
inline constexpr float kMaxFrameTime = 1.0f / 3.0f;

// Physics steps one frame may run. At the longest frame, 1/3 s over 0.02 s steps needs
// 17; anything more is dropped rather than let the game fall further behind.
inline constexpr int kMaxPhysicsStepsPerFrame = 17;

// Fastest time scale the inspector's slider and the console's `timescale` set: past it a
// frame would throw every body and timer far past the scene.
inline constexpr float kMaxTimeScale = 4.0f;

// Largest seed the player's --seed and the console's `seed N` take.
inline constexpr std::uint64_t kMaxSeed = UINT64_MAX / 2;
// Frames per simulated second in the automation console.
inline constexpr int kConsoleFramesPerSecond = 60;
// The screen the console's touches are laid out on until a `screen` line says otherwise,
// in points: the desktop player's window.
inline constexpr float kConsoleScreenWidth = 540.0f;
inline constexpr float kConsoleScreenHeight = 960.0f;
// A recorded session's text, in bytes: about two lines a frame, some seven hours of play.
inline constexpr std::size_t kMaxRecordingBytes = 64u * 1024 * 1024;
// Largest console scenario file, in bytes: a recorded session is the longest kind, up to
// its bound and the closing lines.
inline constexpr std::size_t kMaxScenarioBytes = kMaxRecordingBytes + 1024 * 1024;

// The floating stick's feel, in screen points (CSS pixels on the web, window points on the
// desktop; a phone's CSS pixel is about 0.16 mm). Fully out at 110 points, some 18 mm under a
// thumb; nothing within the first 6% of that; past it the tilt grows as the 1.5th power of
// the drag, so a short flick of 30-40 points barely turns and a lane change takes a
// deliberate drag, while a full one still gives full speed.
inline constexpr float kStickTravelPoints = 110.0f;
inline constexpr float kStickDeadZone = 0.06f;
inline constexpr float kStickResponsePower = 1.5f;

// Scene-file guards against absurd data.
inline constexpr int kMaxSceneNestingDepth = 64;
inline constexpr std::size_t kMaxSceneFileBytes = 16L * 1024 * 1024;
// The part files one scene includes, together, in bytes. Shipped parts are a few kilobytes;
// a scene naming many huge parts would otherwise hold them all in memory at once.
inline constexpr std::size_t kMaxScenePartsBytes = 16L * 1024 * 1024;
inline constexpr int kMaxSceneObjects = 200000;
inline constexpr int kMaxRepeatCount = 10000;
// One text or key in a scene file, in bytes. Labels, names and tags are a few dozen bytes;
// this keeps a long text copied by "repeat" from taking gigabytes.
inline constexpr int kMaxSceneTextBytes = 4096;
// JSON that "repeat" may copy in one scene, in bytes: four times the largest file, far past
// any real layout, and a bound on what a short file can ask the loader to build.
inline constexpr long long kMaxSceneExpandedBytes = static_cast<long long>(4 * kMaxSceneFileBytes);

// Smallest collider a scene file may declare: a 3D size or radius in world units, and a
// 2D size in canvas units. The smallest shipped collider is 0.06 units across.
inline constexpr float kMinColliderSize = 0.001f;
inline constexpr float kMinCollider2DSize = 0.2f;
// Smallest half-extent or radius a 3D shape keeps when its object's scale shrinks it
// (to 0 included), in world units: a speck, not a degenerate shape.
inline constexpr float kMinShapeExtent = 1e-4f;
// Smallest half-extent a 2D box keeps under its object's scale, in canvas units. Box2D
// refuses (asserts on) a box whose area is below its float epsilon, about 1.2e-7 square
// metres; at 100 canvas units a metre this box is 4e-6.
inline constexpr float kMinShape2DHalf = 0.1f;
// A 2D collider takes part in the physics only while its object's world position and
// scale are finite and the position lies within this far of the origin on both axes,
// in canvas units (10 km at 100 units a metre, thousands of canvases). Out there it drops
// out, touching nothing, until a script brings it back; Box2D never sees a value it
// would assert on.
inline constexpr float kMaxPhysics2DCoordinate = 1e6f;

// Dynamic bodies heaped at one point (a "repeat" with no offset) would meet each other in
// pairs by the square of their number, each pair a narrow test and a row of the solver
// each step. Once the movers of a 3D step make more than kCrowdedMoverPairs pairs a mover
// among themselves (a close heap of balls makes about 6), the step keeps, for each dynamic
// body that no script hears, the first kMaxBodyTouches others of that kind its query
// finds; pairs with a side that is heard or kinematic all stay. The heap still pushes
// itself apart, a little less at once, and is uncapped again once no body has that many.
inline constexpr std::size_t kCrowdedMoverPairs = 16;
inline constexpr int kMaxBodyTouches = 16;

// Objects one scene may hold at once, counting spawned copies. A scene that spawns a
// pickup every second or so, left running, gains about 4,500 an hour, so this is days of play; a
// template that spawns itself stops here with an error instead of at the end of memory.
inline constexpr int kMaxLiveObjects = 500000;
// Spawns made from the wake hooks of a spawn's own copies, one inside the other. A copy that
// spawns its own template as it wakes would otherwise recurse until the stack runs out.
inline constexpr int kMaxSpawnNesting = 32;

// Navigation meshes cover at most this far from the origin on any axis, in world units.
// Float positions still resolve a thousandth of a unit here, far finer than any voxel;
// further out the voxeliser's clipping breaks down (at 10 million units it overruns).
inline constexpr float kMaxNavCoordinate = 10000.0f;
// Objects one navigation list ("surfaces", "obstacles") may name. Each is a pass over the
// cells it covers as the mesh is built, a few tenths of a second for one spanning a large
// floor; shipped scenes name at most four.
inline constexpr int kMaxNavObjects = 64;
// Largest navigation agent radius, in world units. The crowd's neighbour search costs the
// square of radius over its cell size per agent each frame: at 10 it is a few thousand
// cells, at 1,000 tens of milliseconds a frame, at 10,000 it never ends.
inline constexpr float kMaxNavAgentRadius = 10.0f;

// Reclaim of hidden, unreachable spawned objects (Scene::reclaim) runs at the end of a
// frame once this many spawned trees were hidden since the last one, or once any were and
// this many frames passed. A reclaim costs a read of every reference that game code holds
// (lists of every pickup lying held apart are hundreds of thousands, a millisecond; copies of
// one shared list are read once), so the timed pass also waits until at least one tree is
// waiting for each this many references the last pass read.
inline constexpr unsigned kReclaimAfterHidden = 256;
inline constexpr unsigned kReclaimEveryFrames = 300;
inline constexpr unsigned kReclaimReferencesPerHidden = 4096;
// A frame that took a physics step leaves a due reclaim to a later frame (at 60 frames a
// second one in six takes none), at most kReclaimMaxPostponed frames in a row, so that a
// pass lands on a light frame. Counted in the game's steps, not in real time, so that a
// replay reclaims where its session did.
inline constexpr unsigned kReclaimMaxPostponed = 30;
// A frame whose own work took longer than this (real seconds) does not grow a table ahead
// of need (GrowAhead.h; capacity alone, which no game sees).
inline constexpr double kGrowAheadBusyFrameSeconds = 0.0002;
// Tables that grow with the objects (GrowAhead.h) are grown ahead of need once they have
// this many entries of room, at the end of a frame that was not busy and did not reclaim,
// one table every this many frames.
inline constexpr std::size_t kGrowAheadFrom = 16384;
inline constexpr unsigned kGrowAheadEveryFrames = 8;

// Sound: effects are rendered once at load to mono float PCM at this rate (samples a
// second); the player's device converts to whatever the hardware runs at.
inline constexpr int kAudioSampleRate = 44100;
// Longest sound effect, in seconds: a jingle, never music.
inline constexpr float kMaxSoundSeconds = 4.0f;
// Effects sounding at once; a new one past this replaces the oldest.
inline constexpr int kMixerVoices = 16;
// Plays queued between two device callbacks; more in one frame are dropped.
inline constexpr int kMixerQueue = 64;

// Reference canvas that UI layouts are written for, in canvas units.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

}  // namespace pa
