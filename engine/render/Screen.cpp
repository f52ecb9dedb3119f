/*
 * Holds the picture's size and density in globals shared by the whole program.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 0;
constexpr float kMillimetresPerInch = 25.4f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
    // At least one pixel keeps aspect() from dividing by zero.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

float Screen::dpi() { return g_dpi; }
void Screen::SetDpi(float dpi) { g_dpi = std::max(0.0f, dpi); }

float Screen::PhysicalPixels(float millimetres, float screenShare) {
    // At 254 dots per inch, 10 mm gives 10 * 254 / 25.4 = 100 pixels.
    if (g_dpi > 0) return millimetres * g_dpi / kMillimetresPerInch;
    return screenShare * float(g_height);
}

}  // namespace engine
