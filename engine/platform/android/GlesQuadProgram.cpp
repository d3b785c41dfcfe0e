#include "platform/android/GlesQuadProgram.h"

#include "platform/Log.h"

#include <string>

namespace engine {

namespace {

constexpr GLuint kPosition = 0;
constexpr GLuint kTexCoord = 1;

// GLSL ES 1.00 only: the context may be newer, the device's may not be.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
varying vec2 vTexCoord;
void main()
{
    vTexCoord = aTexCoord;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Premultiplied bytes (c, a) to straight ones: s = round(255 c / a) with halves rounded up,
// at most 255; alpha kept; a transparent pixel (a = 0) becomes 0, 0, 0, 0. The bytes are
// recovered as whole numbers, and the quotient floored is (255 c + floor(a / 2) + 1/2) / a,
// never nearer than 1/510 to a whole number, so float rounding (a division done as a
// reciprocal and a product, say) cannot move it: the same bytes as that rule worked out on
// the processor. No branch: a = 0 divides by 1 and is multiplied out. Without high precision in fragment shaders
// (some old GPUs; 255 * 255 is beyond medium precision) the plain quotient is used: exact for
// opaque pixels, within one step for the rest.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uFrame;
varying vec2 vTexCoord;
void main()
{
    vec4 texel = texture2D(uFrame, vTexCoord);
#ifdef GL_FRAGMENT_PRECISION_HIGH
    vec4 bytes = floor(texel * 255.0 + 0.5);
    vec3 straight = floor((bytes.rgb * 255.0 + floor(bytes.a * 0.5) + 0.5) / max(bytes.a, 1.0));
    gl_FragColor = vec4(min(straight, 255.0) * (step(0.5, bytes.a) / 255.0), texel.a);
#else
    gl_FragColor = texel.a == 0.0 ? vec4(0.0) : vec4(min(texel.rgb / texel.a, 1.0), texel.a);
#endif
}
)";

// A triangle strip over the viewport: x, y in clip space, then u, v with v = 0 at the top,
// where the frame's row 0 was uploaded.
const GLfloat kQuad[] = {
    -1.f, -1.f, 0.f, 1.f, 1.f, -1.f, 1.f, 1.f, -1.f, 1.f, 0.f, 0.f, 1.f, 1.f, 1.f, 0.f,
};

GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    if (shader == 0) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char reason[512] = {};
        glGetShaderInfoLog(shader, sizeof reason, nullptr, reason);
        log("gles: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", reason);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool GlesQuadProgram::create()
{
    forget();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex != 0 && fragment != 0) program_ = glCreateProgram();
    if (program_ != 0) {
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glBindAttribLocation(program_, kPosition, "aPosition");
        glBindAttribLocation(program_, kTexCoord, "aTexCoord");
        glLinkProgram(program_);
    }
    // The program keeps what it linked; the shaders go once it no longer holds them.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    if (program_ == 0) return false;

    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char reason[512] = {};
        glGetProgramInfoLog(program_, sizeof reason, nullptr, reason);
        log("gles: the frame program does not link: %s", reason);
        destroy();
        return false;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uFrame"), 0);

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
    if (buffer_ == 0) {
        log("gles: no buffer name for the frame's quad");
        destroy();
        return false;
    }
    return true;
}

void GlesQuadProgram::destroy()
{
    if (program_ != 0) glDeleteProgram(program_);
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    forget();
}

void GlesQuadProgram::forget()
{
    program_ = 0;
    buffer_ = 0;
}

bool GlesQuadProgram::exists() const
{
    return program_ != 0 && buffer_ != 0 && glIsProgram(program_) == GL_TRUE && glIsBuffer(buffer_) == GL_TRUE;
}

void GlesQuadProgram::draw() const
{
    if (program_ == 0) return;
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = 4 * sizeof(GLfloat);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace engine
