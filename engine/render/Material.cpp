/*
 * Keeps a shader choice, a drawing queue and named float and colour settings. Settings are found
 * by a front-to-back search, so setting a name again overwrites its entry, and reading an unset
 * one gives 0 or white. The stored shader pointer may be null, so reads go through shader(), which
 * puts the default in its place.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
template <class List>
auto FindNamed(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
template <class T>
void SetNamed(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
    auto it = FindNamed(list, name);
    if (it != list.end()) it->second = value;
    else list.emplace_back(std::string(name), value);
}
}  // namespace

Material::Material(std::string_view shaderName) { SetShader(shaderName); }

const Shader* Material::shader() const { return shader_ ? shader_ : &Shader::Default(); }

void Material::set_shader(const Shader* shader) {
    // Compared before the pointer is overwritten: setting the same shader again keeps a queue
    // chosen by hand.
    if (shader != shader_) renderQueue_ = kQueueFromShader;
    shader_ = shader;
    shaderName_ = shader ? shader->name() : Shader::Default().name();
}

void Material::SetShader(std::string_view name) {
    if (name != shaderName_) renderQueue_ = kQueueFromShader;
    shaderName_ = std::string(name);
    shader_ = Shader::Find(name);
}

int Material::renderQueue() const {
    return renderQueue_ == kQueueFromShader ? shader()->renderQueue() : renderQueue_;
}

void Material::set_renderQueue(int queue) {
    // A queue of -1 is stored silently, -5 is stored as -1 with a warning, and one above the
    // maximum is cut to it with a warning. Storing comes before logging so that renderQueue()
    // reports the queue now in use.
    renderQueue_ = queue < 0 ? kQueueFromShader : std::min(queue, Shader::kMaxQueue);
    if (queue < kQueueFromShader || queue > Shader::kMaxQueue)
        Log::Warning("Render queue {} is outside 0..{}; the material draws in queue {}", queue, Shader::kMaxQueue,
                     renderQueue());
}

void Material::SetFloat(std::string_view name, float value) { SetNamed(floats_, name, value); }

float Material::GetFloat(std::string_view name) const {
    auto it = FindNamed(floats_, name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view name) const { return FindNamed(floats_, name) != floats_.end(); }

void Material::SetColor(std::string_view name, Color value) {
    // This name is kept in the public field and not in the list, so writing the field directly and
    // setting it by name always agree.
    if (name == "_Color") color = value;
    else SetNamed(colors_, name, value);
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return color;
    auto it = FindNamed(colors_, name);
    return it == colors_.end() ? Color::white() : it->second;
}

}  // namespace engine
