#pragma once
// The game's one typeface (a CJK font, so Chinese and English texts look
// alike) opened at each pixel size that texts ask for.
#include <string>

struct _TTF_Font;

namespace engine {

class FontLibrary {
public:
    // The font at `pixelSize`; null, logged once, when no font file can be opened.
    static _TTF_Font* Get(int pixelSize, bool bold);
    // Uses another font file from now on (closes the fonts opened so far).
    static void SetFontPath(std::string path);
    static const std::string& fontPath();
};

}  // namespace engine
