#pragma once
// The framework's basic switches: the game speed (the engine's time scale),
// the editor resource mode (assets are loaded without first taking stock of the
// asset folders; the game opens its debug window in it), and the frame rate the
// program aims for.
namespace framework {

class BaseSettings {
public:
    float gameSpeed() const { return gameSpeed_; }
    // Also sets the engine's time scale; a negative speed is taken as 0.
    void set_gameSpeed(float speed);

    bool editorResourceMode() const { return editorResourceMode_; }
    void set_editorResourceMode(bool on) { editorResourceMode_ = on; }

    int frameRate() const { return frameRate_; }
    // At least 1 frame a second.
    void set_frameRate(int fps);

private:
    float gameSpeed_ = 1;
    bool editorResourceMode_ = false;
    int frameRate_ = 60;
};

}  // namespace framework
