// The shader program and vertex buffer that draw the frame's texture as one quad (two
// triangles) over the whole viewport, turning its premultiplied pixels into straight alpha.
#pragma once

#include <GLES2/gl2.h>

namespace engine {

class GlesQuadProgram {
public:
    GlesQuadProgram() = default;
    GlesQuadProgram(const GlesQuadProgram&) = delete;
    GlesQuadProgram& operator=(const GlesQuadProgram&) = delete;

    // Compiles and links the program and fills the vertex buffer in the current context.
    // False, with GL's reason logged, when a shader does not compile or the program does not
    // link.
    bool create();
    // Deletes the program and buffer; their context must be current.
    void destroy();
    // Drops the names without deleting them: their context is gone, and with them the objects.
    void forget();
    // Whether the program and buffer still exist in the current context.
    bool exists() const;

    // Draws the texture bound to unit 0 over the current viewport: row 0 at the top.
    void draw() const;

private:
    GLuint program_ = 0;
    GLuint buffer_ = 0;
};

} // namespace engine
