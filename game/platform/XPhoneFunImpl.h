#pragma once
// What one platform does for the bridge. This base does nothing: a platform
// with no host activity to call.
#include <string>

namespace Game {

class XPhoneFunImpl {
public:
    virtual ~XPhoneFunImpl() = default;
    virtual void InitXPhone() {}
    virtual void ScanFile(const std::string& path) {}
    virtual void AdjustEvent(const std::string& token, const std::string& money) {}
    virtual void Quitgame() {}
    // A host activity takes the calls.
    virtual bool ReachesHost() const { return false; }
};

}  // namespace Game
