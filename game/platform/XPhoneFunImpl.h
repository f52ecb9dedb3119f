#pragma once
// What one platform does for the bridge. The desktop has no host activity,
// so this base, which does nothing, is its implementation.
#include <string>

namespace Game {

class XPhoneFunImpl {
public:
    virtual ~XPhoneFunImpl() = default;
    virtual void InitXPhone() {}
    virtual void ScanFile(const std::string& path) {}
    virtual void AdjustEvent(const std::string& token, const std::string& money) {}
    virtual void Quitgame() {}
};

}  // namespace Game
