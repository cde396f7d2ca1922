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

}  // namespace bk::sdl
