#pragma once
// A text label drawn by the text renderer into a texture at the screen's pixel size (font size and box
// times the canvas scale), so it stays sharp at every scale. The texture is rendered again only when
// the text, its font, size or style, the layout settings or the box in pixels change; a colour change
// only tints it. Rich-text markup is read when richText is set (RichTextLabel sets it).
#include <memory>
#include <string>

#include "engine/gfx/FontLibrary.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextLabel : public Graphic {
  public:
    ENG_COMPONENT(TextLabel)

    std::string text;
    std::string fontFamily = FontLibrary::kDefaultFamily;
    int fontSize = 32;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
    bool richText = false;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    // When set, the rendered pixels are kept between runs under this name (eng::RenderTextKept): for the
    // few labels every start shows whose glyphs are costly (a large title).
    std::string keptAs;

    std::shared_ptr<TextureBase> mainTexture() const override { return texture_; }
    // Times the text was rasterised (diagnostics and tests).
    int renders() const { return renders_; }
    // The font size used by the last render, in canvas units (differs from fontSize after a best fit).
    float renderedFontSize() const { return renderedFontSize_; }

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshInputsChanged() override;

  private:
    struct Key {
        std::string text, family;
        int size = 0, minSize = 0, maxSize = 0, boxWidth = 0, boxHeight = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1;
        bool wrap = true, richText = false, bestFit = false;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    float CanvasScale() const;

    std::shared_ptr<Texture> texture_;
    Key rendered_;
    bool hasRendered_ = false;
    int renders_ = 0;
    float renderedFontSize_ = 0;
};

}  // namespace eng
