/*
 * Opens fonts through SDL_ttf when first asked for and keeps them by size and boldness. A single
 * OpenFonts, made on first use, owns them all, so callers borrow the pointers and must not close
 * them. A pointer is good only until the next SetFontPath, which closes every font.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class OpenFonts {
public:
    ~OpenFonts() { CloseAll(); }

    TTF_Font* Get(int size, bool bold) {
        if (!Init()) return nullptr;
        // Boldness is part of the key because the style is set on the font itself; sharing one
        // would turn regular text bold.
        auto key = std::make_pair(size, bold);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path_.c_str(), size);
        if (!font) {
            // The flag is shared with Init, so one message is logged until SetPath clears it. The
            // failure itself is not stored: the next call tries again.
            if (!reported_) Log::Error("Cannot open font '{}': {}", path_, TTF_GetError());
            reported_ = true;
            return nullptr;
        }
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        fonts_[key] = font;
        return font;
    }

    void SetPath(std::string path) {
        // The keys do not hold the path, so fonts left open from the old file would be returned
        // for the new one.
        CloseAll();
        path_ = std::move(path);
        reported_ = false;
    }
    const std::string& path() const { return path_; }

private:
    bool Init() {
        if (TTF_WasInit()) return true;
        if (TTF_Init() == 0) return true;
        if (!reported_) Log::Error("Text cannot be drawn: {}", TTF_GetError());
        reported_ = true;
        return false;
    }
    void CloseAll() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
        fonts_.clear();
    }

    std::string path_ = kDefaultFont;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool reported_ = false;
};

OpenFonts& Fonts() {
    static OpenFonts fonts;
    return fonts;
}
}  // namespace

// Sizes below 1 are raised to 1, so 0 and -3 share one font.
TTF_Font* FontLibrary::Get(int pixelSize, bool bold) { return Fonts().Get(std::max(1, pixelSize), bold); }
void FontLibrary::SetFontPath(std::string path) { Fonts().SetPath(std::move(path)); }
const std::string& FontLibrary::fontPath() { return Fonts().path(); }

}  // namespace engine
