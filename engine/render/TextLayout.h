#pragma once
// Lays a styled text out in lines (wrapping between words, and between any two
// Chinese characters) and draws it into a texture. Sizes are in pixels.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 28;
    bool bold = false;
    Color color = Color::black();  // runs without a colour tag
    bool richText = true;
    float lineSpacing = 1;
    float wrapWidth = 0;  // 0: no wrapping
    HorizontalAlign align = HorizontalAlign::Left;
};

class TextLayout {
public:
    TextLayout(std::string_view text, const TextStyle& style);

    float width() const { return width_; }
    float height() const { return height_; }
    int lineCount() const { return int(lines_.size()); }
    // Null when there is nothing to draw or no font.
    std::shared_ptr<Texture> Rasterize() const;

private:
    struct Piece {
        std::string text;
        size_t run = 0;
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Unit;

    std::vector<Unit> SplitUnits() const;
    void Place(const std::vector<Unit>& units);
    float Measure(const std::string& text, size_t run) const;
    void DrawPiece(Texture& target, const Piece& p, int x, int y) const;

    TextStyle style_;
    std::vector<TextRun> runs_;
    std::vector<Line> lines_;
    float lineSkip_ = 0;
    float width_ = 0, height_ = 0;
};

}  // namespace engine
