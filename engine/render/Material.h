#pragma once
// A shader with its settings. Renderers share a material until one asks for
// its own copy (see Renderer::material), so greying one button does not grey
// its clones.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Shader;

class Material {
public:
    // An unknown shader name logs a warning and draws as "Sprites/Default".
    explicit Material(std::string_view shaderName = "Sprites/Default");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    // Never null: an unknown shader draws as the default one.
    const Shader* shader() const;
    void set_shader(const Shader* shader);
    // The name as set, even when no shader has it.
    const std::string& shaderName() const { return shaderName_; }
    void SetShader(std::string_view name);

    // The first key of the drawing order: a higher queue draws over a lower
    // one whatever the sorting layers and orders say. The shader's queue until
    // one is set; kQueueFromShader follows the shader again. Changing to
    // another shader returns to that shader's queue.
    static constexpr int kQueueFromShader = -1;
    int renderQueue() const;
    // Kept within 0..Shader::kMaxQueue (logged); a negative value means kQueueFromShader.
    void set_renderQueue(int queue);

    // The main tint ("_Color"), white unless set.
    Color color = Color::white();

    void SetFloat(std::string_view name, float value);
    // 0 when never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;

private:
    std::string shaderName_;
    const Shader* shader_ = nullptr;
    int renderQueue_ = kQueueFromShader;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
