#pragma once
// The native host activity as the bridge reaches it: a method called by name
// with text arguments, its result never used.
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
};

}  // namespace Game
