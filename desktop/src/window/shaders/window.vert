#version 450
// The toolkit's vertices in points, moved into clip space by the push constants.
layout(location = 0) in vec2 in_position;
layout(location = 1) in vec2 in_uv;
layout(location = 2) in vec4 in_colour;
layout(push_constant) uniform Transform {
    vec2 scale;
    vec2 translate;
} transform;
layout(location = 0) out vec4 colour;
layout(location = 1) out vec2 uv;

void main() {
    colour = in_colour;
    uv = in_uv;
    gl_Position = vec4(in_position * transform.scale + transform.translate, 0.0, 1.0);
}
