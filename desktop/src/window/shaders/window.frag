#version 450
// The vertex colour times the texture: white for shapes, glyph coverage for text, pictures as they are.
layout(set = 0, binding = 0) uniform sampler2D picture;
layout(location = 0) in vec4 colour;
layout(location = 1) in vec2 uv;
layout(location = 0) out vec4 out_colour;

void main() {
    out_colour = colour * texture(picture, uv);
}
