// OpenGL 3.3 core declarations. Functions resolve through the system's vendor-neutral
// OpenGL library, which dispatches to whichever context (GLX or EGL) is current.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
