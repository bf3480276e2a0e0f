#pragma once

#include <string>

#include "platform/frontend/gl.h"
#include "platform/scene/math.h"

namespace Platform {

// A linked vertex + fragment shader program. A compile or link failure is logged with the
// driver's message and leaves the program invalid (drawing with it does nothing).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return m_program != 0; }
    void Use() const { glUseProgram(m_program); }
    GLint Location(const char* uniform) const { return glGetUniformLocation(m_program, uniform); }
    GLuint id() const { return m_program; }

private:
    GLuint m_program = 0;
};

inline void SetUniform(GLint at, float v) {
    glUniform1f(at, v);
}
inline void SetUniform(GLint at, int v) {
    glUniform1i(at, v);
}
inline void SetUniform(GLint at, const Vector2& v) {
    glUniform2f(at, v.x, v.y);
}
inline void SetUniform(GLint at, const Vector3& v) {
    glUniform3f(at, v.x, v.y, v.z);
}
inline void SetUniform(GLint at, const Vector4& v) {
    glUniform4f(at, v.x, v.y, v.z, v.w);
}
inline void SetUniform(GLint at, const Color& c) {
    glUniform4f(at, c.r, c.g, c.b, c.a);
}
inline void SetUniform(GLint at, const Matrix4& m) {
    glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]);
}

}  // namespace Platform
