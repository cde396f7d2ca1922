// OpenGL for the window code: epoxy's loader, and the GLSL header for the GL flavour this
// build renders with (desktop 3.3 core, or ES 3.0 with BK_GLES).
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace bk::sdl {

#ifdef BK_GLES
inline constexpr bool kGles = true;
// Every shader starts with this; highp keeps world-space fog distances exact on phones.
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\n";
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
#else
inline constexpr bool kGles = false;
inline constexpr const char* kGlslHeader = "#version 330 core\n";
inline constexpr const char* kImGuiGlslVersion = "#version 330 core";
#endif

// Compiles and links a program from vertex and fragment bodies (the header is prepended);
// 0 with the driver's log in `error` when it fails.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string* error);

// Fills texture `id` with a tightly packed RGBA picture and its mipmaps, sampled from the
// nearest level, filtered: trilinear costs a software rasteriser twice the fetches for no
// visible gain on soft procedural art. `wrap`: GL_REPEAT for tiled patterns, GL_CLAMP_TO_EDGE
// for pictures.
void UploadMipmappedRgba(GLuint id, int width, int height, const void* pixels, GLint wrap);

}  // namespace bk::sdl
