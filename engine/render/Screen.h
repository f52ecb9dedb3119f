#pragma once
// The size of the picture the player sees, in pixels, and how densely the
// display packs them. The window backend keeps both up to date; headless runs
// choose the size (1280 x 720 unless told otherwise) and know no density.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return float(width()) / float(height()); }
    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    // Pixels per inch of the display; 0 when it is not known.
    static float dpi();
    // A density of 0 or below means unknown.
    static void SetDpi(float dpi);
    // Pixels across `millimetres` on the display; `screenShare` of the
    // screen's height when the density is unknown.
    static float PhysicalPixels(float millimetres, float screenShare);
};

}  // namespace engine
