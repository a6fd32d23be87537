#pragma once
// How a renderer's texture is drawn: a shading mode, a tint colour and named properties that the game
// sets ("_Completion" drives the transition mode). Materials are shared between renderers by shared_ptr.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

namespace eng {

enum class ShadingMode {
    Plain,     // alpha blended
    Additive,  // adds light
    Multiply,  // darkens by its colour
    // Shows the texture where a mask has been passed by "_Completion" (0 nothing, 1 all). The mask is the
    // red channel of the "_MaskTex" texture, or a left-to-right wipe without one; "_Softness" (default
    // 0.1) widens the edge and int "_Invert" = 1 swaps shown and hidden.
    Transition,
};

class Material {
  public:
    explicit Material(ShadingMode mode = ShadingMode::Plain, std::string name = "Material");
    static std::shared_ptr<Material> Create(ShadingMode mode = ShadingMode::Plain,
                                            std::string name = "Material") {
        return std::make_shared<Material>(mode, std::move(name));
    }

    const std::string& name() const { return name_; }
    ShadingMode mode() const { return mode_; }
    void SetMode(ShadingMode mode) { mode_ = mode; }
    Color color = Color::White();

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0.f) const;
    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    int GetInt(const std::string& property, int fallback = 0) const;
    bool HasInt(const std::string& property) const { return ints_.count(property) != 0; }
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;

    // A copy with the same mode and properties (as an instance of a shared material).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  private:
    std::string name_;
    ShadingMode mode_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
