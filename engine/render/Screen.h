#pragma once
// The size of the picture the player sees, in pixels. The window backend keeps
// it up to date; headless runs choose it (1280 x 720 unless told otherwise).
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return float(width()) / float(height()); }
    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
};

}  // namespace engine
