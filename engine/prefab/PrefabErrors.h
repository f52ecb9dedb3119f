#pragma once
// The faults found in one prefab file, each as "<file>: <place>: <message>",
// where the place names the spot in the object tree
// ("children[2].components[0] (Image).fields.colr").
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefabErrors {
public:
    explicit PrefabErrors(std::string fileName) : file_(std::move(fileName)) {}

    void Add(std::string_view place, std::string_view message);
    bool empty() const { return lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Every fault, one a line.
    std::string Text() const;

    // "a.b", or "b" at the root of the tree.
    static std::string Join(std::string_view place, std::string_view key);

private:
    std::string file_;
    std::vector<std::string> lines_;
};

}  // namespace engine
