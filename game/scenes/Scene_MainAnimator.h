#pragma once
// The first home room's curtain and its light each show one of two looks,
// chosen by the integer parameter "state": 1 loops the skeleton's first
// animation (closed, light off), 2 its second (open, light on). Other
// parameters are kept and read back but show nothing.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Game {

class Scene_MainAnimator : public engine::Component {
public:
    STORY_COMPONENT(Scene_MainAnimator)
    Scene_MainAnimator() = default;

    static constexpr const char* kState = "state";

    // 0 for a parameter never set.
    int GetInteger(std::string_view parameter) const;
    void SetInteger(std::string_view parameter, int value);

protected:
    void Start() override;

private:
    void ShowState();

    std::map<std::string, int, std::less<>> parameters_{{kState, 1}};
};

}  // namespace Game
