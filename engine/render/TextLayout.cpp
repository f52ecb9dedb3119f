/*
 * Breaks a styled text into lines and paints them into a texture. The constructor does all the
 * layout: ParseRichText gives runs, SplitUnits cuts them into units that stay whole, and Place
 * fills lines with these, joining neighbours of the same run into pieces. Rasterize later draws
 * piece by piece. Measure and DrawPiece must choose the same font for a run, or the positions
 * would not fit the glyphs. Without a font or runs the size stays 0 and Rasterize returns null.
 */
#include "engine/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace engine {

namespace {
// Decodes the UTF-8 character at `i`, returning it and moving `i` past it.
// Broken bytes come out as themselves, one at a time.
char32_t NextChar(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The first byte tells how many bytes follow: 0xE4 falls in the 0xE0 range and announces two
    // more.
    const size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A character cut off by the end of the string, or followed by a byte not of the form
    // 10xxxxxx, is broken. Testing the length first keeps the loop from reading past the end.
    bool whole = i + extra < s.size();
    for (size_t k = 1; whole && k <= extra; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (!whole) {
        ++i;
        return c;
    }
    // The mask drops the length bits of the first byte, and each following byte adds six bits: E4
    // B8 AD starts as 4, becomes 0x138 and ends as 0x4E2D.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return cp;
}

// Chinese, Japanese and Korean writing breaks between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Punctuation that must not begin a line.
bool ClosesPhrase(char32_t c) {
    static constexpr char32_t kClosing[] = {U'，', U'。', U'！', U'？', U'；', U'：', U'、', U'）',
                                            U'》', U'」', U'』', U'…', U'”', U'’', U'~', U'～'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Punctuation that must not end a line.
bool OpensPhrase(char32_t c) {
    static constexpr char32_t kOpening[] = {U'（', U'《', U'「', U'『', U'“', U'‘'};
    return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Alpha is fixed at 255 because DrawPiece multiplies in the run's own alpha afterwards.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}
}  // namespace

// The smallest stretch of text that wrapping moves as a whole, from a single run so that one font
// measures it. The full width moves the pen on, while trimmedWidth, without trailing spaces,
// decides whether the unit still fits.
struct TextLayout::Unit {
    std::string text;  // a word with its trailing spaces, or one Chinese character
    size_t run = 0;
    bool lineBreak = false;   // a "\n": starts a new line
    bool breakBefore = false; // the line may wrap before it
    bool breaksAnywhere = false;
    bool opensPhrase = false;  // the line may not wrap after it
    float width = 0, trimmedWidth = 0;
};

TextLayout::TextLayout(std::string_view text, const TextStyle& style)
    : style_(style), runs_(ParseRichText(text, style.richText)) {
    // The style's base font sets the line spacing for the whole text, so bold runs do not change
    // the distance between lines.
    TTF_Font* font = FontLibrary::Get(style_.pixelSize, style_.bold);
    if (!font || runs_.empty()) return;
    lineSkip_ = float(TTF_FontLineSkip(font)) * style_.lineSpacing;
    Place(SplitUnits());
    width_ = 0;
    for (const Line& l : lines_) width_ = std::max(width_, l.width);
    // Each line but the last counts one skip, and the last its font height: three lines with skip
    // 30 and font height 28 make 88.
    height_ = float(lines_.size() - 1) * lineSkip_ + float(TTF_FontHeight(font));
}

std::vector<TextLayout::Unit> TextLayout::SplitUnits() const {
    std::vector<Unit> units;
    bool afterSpace = false;  // a break is allowed before the next word
    for (size_t r = 0; r < runs_.size(); ++r) {
        const std::string& s = runs_[r].text;
        for (size_t i = 0; i < s.size();) {
            const size_t start = i;
            const char32_t c = NextChar(s, i);
            const std::string bytes = s.substr(start, i - start);
            Unit* last = units.empty() ? nullptr : &units.back();
            if (c == U'\n') {
                units.push_back({"", r, true});
                afterSpace = false;
            } else if (IsSpace(c)) {
                // Spaces join the unit before them, so that a wrapped line ends with them instead
                // of beginning with them. They form their own unit at the start of the text, after
                // a line break or in a new run.
                if (last && !last->lineBreak && last->run == r) last->text += bytes;
                else units.push_back({bytes, r, false, afterSpace});
                afterSpace = true;
            } else if (BreaksAnywhere(c)) {
                const bool lastOpens = last && last->opensPhrase;
                // A break is allowed before the character unless it closes a phrase or the one
                // before opens one. In 「中」 neither the second nor the third unit may start a line,
                // so the three stay together.
                units.push_back({bytes, r, false, !ClosesPhrase(c) && !lastOpens, true, OpensPhrase(c)});
                afterSpace = false;
            } else if (last && !last->lineBreak && !last->breaksAnywhere && !afterSpace && last->run == r) {
                last->text += bytes;
            } else {
                // A change of run starts a new unit even inside a word, but without a break: a
                // word that turns bold halfway is not split there. A word right after a Chinese
                // character may wrap, unless that character opens a phrase.
                units.push_back({bytes, r, false, afterSpace || (last && last->breaksAnywhere && !last->opensPhrase)});
                afterSpace = false;
            }
        }
    }
    // Measured only now, because a unit's text can grow until the scan is over.
    for (Unit& u : units) {
        if (u.lineBreak) continue;
        u.width = Measure(u.text, u.run);
        const size_t end = u.text.find_last_not_of(" \t");
        u.trimmedWidth = end == std::string::npos ? 0 : Measure(u.text.substr(0, end + 1), u.run);
    }
    return units;
}

void TextLayout::Place(const std::vector<Unit>& units) {
    lines_.assign(1, {});
    float x = 0;
    for (const Unit& u : units) {
        // With wrap width 100 and the pen at 60, a word of 38 that is 45 with its space still
        // fits, since 98 is compared. The test for x > 0 lets a unit wider than the line overflow
        // from the line's start instead of leaving an empty line before it.
        const bool wraps = style_.wrapWidth > 0 && x > 0 && u.breakBefore && x + u.trimmedWidth > style_.wrapWidth;
        if (u.lineBreak || wraps) {
            lines_.emplace_back();
            x = 0;
            if (u.lineBreak) continue;
        }
        auto& pieces = lines_.back().pieces;
        // Units of one run are joined so that they are measured and drawn as a single string.
        if (!pieces.empty() && pieces.back().run == u.run) pieces.back().text += u.text;
        else pieces.push_back({u.text, u.run});
        x += u.width;
    }
    for (Line& line : lines_) {
        float at = 0;
        for (size_t i = 0; i < line.pieces.size(); ++i) {
            Piece& p = line.pieces[i];
            // Spaces at the end of a line would push centred and right-aligned text to the left.
            // For a piece of nothing but spaces the search gives npos, and npos + 1 wraps to 0, so
            // the whole text is erased.
            if (i + 1 == line.pieces.size()) p.text.erase(p.text.find_last_not_of(" \t") + 1);
            p.x = at;
            // The joined and trimmed string is measured afresh, since its width need not equal the
            // sum of its units' widths.
            p.width = Measure(p.text, p.run);
            at += p.width;
        }
        line.width = at;
    }
}

float TextLayout::Measure(const std::string& text, size_t run) const {
    if (text.empty()) return 0;
    TTF_Font* font = FontLibrary::Get(style_.pixelSize, style_.bold || runs_[run].bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

std::shared_ptr<Texture> TextLayout::Rasterize() const {
    // Rounded up so that a fraction of a pixel does not cut off the last column or row.
    const int w = int(std::ceil(width_)), h = int(std::ceil(height_));
    if (w <= 0 || h <= 0) return nullptr;
    auto texture = std::make_shared<Texture>(w, h);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const float slack = width_ - line.width;
        // The picture is as wide as its widest line, not as the wrap width: in a picture 100 wide,
        // a line of 60 starts at 0, 20 or 40.
        const float lineX = style_.align == HorizontalAlign::Left ? 0 : style_.align == HorizontalAlign::Center ? slack / 2 : slack;
        for (const Piece& p : line.pieces)
            DrawPiece(*texture, p, int(std::lround(lineX + p.x)), int(std::lround(float(i) * lineSkip_)));
    }
    return texture;
}

void TextLayout::DrawPiece(Texture& target, const Piece& p, int x, int y) const {
    if (p.text.empty()) return;
    const TextRun& run = runs_[p.run];
    TTF_Font* font = FontLibrary::Get(style_.pixelSize, style_.bold || run.bold);
    // The style's alpha is replaced by 1, since it is left to whoever draws the picture; a colour
    // tag's alpha is applied per pixel below.
    const Color color = run.color.value_or(Color{style_.color.r, style_.color.g, style_.color.b, 1});
    SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, p.text.c_str(), ToSdl(color)) : nullptr;
    if (!glyphs) {
        Log::Warning("Text '{}' could not be drawn: {}", p.text, TTF_GetError());
        return;
    }
    // Brings the glyphs to the byte order of the texture, R, G, B, A, so pixels can be copied byte
    // by byte.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) return;
    const float runAlpha = run.color ? run.color->a : 1;
    uint8_t* dst = target.mutableRowsTopFirst();
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        const int ty = y + row;
        // Rounded positions and glyph overhang can reach past the picture, so rows and columns
        // outside it are skipped.
        if (ty < 0 || ty >= target.height()) continue;
        const uint8_t* src = static_cast<const uint8_t*>(argb->pixels) + size_t(row) * argb->pitch;
        for (int col = 0; col < argb->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= target.width()) continue;
            const uint8_t* s = src + size_t(col) * 4;
            uint8_t* d = dst + (size_t(ty) * target.width() + tx) * 4;
            const uint8_t a = uint8_t(float(s[3]) * runAlpha);
            // The more opaque pixel wins, so the empty edge of one glyph box does not wipe out its
            // neighbour. This needs a target that starts out transparent.
            if (a <= d[3]) continue;  // glyph boxes of neighbours may overlap
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = a;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace engine
