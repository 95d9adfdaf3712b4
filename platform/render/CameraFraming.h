// Where the scene's camera looks: the camera a frame is drawn from and whether a world
// point lands on a screen of a given shape. The player draws through the same camera; the
// console asks it whether an object is in view.
#pragma once

#include "platform/core/Math.h"

namespace pa {

class Camera;
class Scene;

// The portrait screen the games are laid out for (width / height, 540 x 960).
inline constexpr float kPortraitAspect = 9.0f / 16.0f;

// The camera on the first shown object that has one, or null.
const Camera* activeCamera(const Scene& scene);

// True when `point` (world units) lies in front of `camera`, between its near and far
// planes and inside its view on a screen of `aspect` (width / height), shrunk on every
// side by `margin` (a fraction of the half-width and half-height: 0.05 keeps 5% clear).
bool inCameraView(const Camera& camera, Vec3 point, float aspect, float margin = 0.0f);

}  // namespace pa
