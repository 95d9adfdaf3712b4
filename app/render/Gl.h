// OpenGL declarations. On the desktop, OpenGL 3.3 core: functions resolve through the
// system's vendor-neutral OpenGL library, which dispatches to whichever context (GLX or
// EGL) is current. In the browser, OpenGL ES 3.0, which WebGL 2 runs; the renderer keeps to
// what both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Desktop OpenGL's switch for shader-sized points, never set on ES (which always does so).
#define GL_PROGRAM_POINT_SIZE 0x8642
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
