/*
 * Compiles a vertex and a fragment shader and links them into one OpenGL program that the object
 * owns. Build sends both sources through Compile, which logs the driver's message and gives 0 on
 * failure, and stores the new program only once linking has succeeded. A failed rebuild therefore
 * keeps the program that was there before.
 */
#include "platform/frontend/gl_program.h"

#include <vector>

#include "platform/scene/log.h"

namespace Platform {

namespace {

GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
    Log::Error(std::string("[RENDER] The ") + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + text.data());
    glDeleteShader(s);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (m_program) glDeleteProgram(m_program);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(p, sizeof text, nullptr, text);
        Log::Error(std::string("[RENDER] The ") + name + " shaders do not link: " + text);
        glDeleteProgram(p);
        return false;
    }
    // Uniform locations looked up in the old program must be fetched again after this.
    if (m_program) glDeleteProgram(m_program);
    m_program = p;
    return true;
}

}  // namespace Platform
