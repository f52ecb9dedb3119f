/*
 * Looks up the built-in shaders by name and recolours meshes for the plain and the gray one. The
 * shaders are function-local statics, built on first use and alive until the program ends, so
 * callers can keep the pointers and references they get.
 */
#include "engine/render/Shader.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/render/GrayShader.h"
#include "engine/render/MaskShader.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
// UI graphics name their default shader differently; it draws the same.
const Shader& UiDefault() {
    static const Shader shader("UI/Default");
    return shader;
}
}  // namespace

const Shader& Shader::Default() {
    static const Shader shader("Sprites/Default");
    return shader;
}

const Shader* Shader::Find(std::string_view name) {
    static const GrayShader gray;
    static const MaskShader mask;
    for (const Shader* s : {&Default(), &UiDefault(), static_cast<const Shader*>(&gray),
                            static_cast<const Shader*>(&mask)})
        if (s->name() == name) return s;
    static std::set<std::string, std::less<>> reported;
    // insert reports whether the name is new, so a missing shader asked for repeatedly is logged
    // just once.
    if (reported.insert(std::string(name)).second) Log::Warning("Shader '{}' not found", name);
    return nullptr;
}

void Shader::Apply(const Material& material, DrawItem& item) const {
    // Multiplying by white changes nothing, so the walk over the vertices is skipped.
    if (material.color == Color::white()) return;
    for (auto& v : item.mesh.vertices) v.color = v.color * material.color;
}

void GrayShader::Apply(const Material& material, DrawItem& item) const {
    for (auto& v : item.mesh.vertices) {
        const Color c = v.color * material.color;
        // The tint goes in before the luminance is taken, so a dark material colour darkens the
        // gray; the multiplied alpha is kept.
        const float l = Luminance(c);
        v.color = {l, l, l, c.a};
    }
    item.grayTexture = item.texture != nullptr;
}

}  // namespace engine
