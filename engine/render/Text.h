#pragma once
// A UI text: drawn with the game's font at its size in canvas units, wrapped
// inside its rectangle, placed by one of nine alignments, with colour and bold
// tags. The picture of the text is made again only when what it shows changes.
#include <memory>
#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/TextLayout.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    STORY_COMPONENT(Text)
    Text() { color_ = Color::black(); }

    std::string text;
    int fontSize = 28;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // false: lines run past the rectangle's sides
    float lineSpacing = 1;

    // The size the text takes unwrapped, and its height wrapped in its rectangle (canvas units).
    float preferredWidth();
    float preferredHeight();

    bool BuildUIMesh(MeshData& out, const Texture*& texture) override;
    void Reflect(FieldVisitor& v) override;

private:
    TextStyle StyleFor(float wrapWidthUnits) const;
    static float PixelsPerUnit();

    struct Cache {
        std::string text;
        TextStyle style;
        std::shared_ptr<Texture> texture;
    };
    Cache cache_;
};

}  // namespace engine
