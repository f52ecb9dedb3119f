#pragma once
// Frame work times gathered by the scene they were spent in: the middle, the
// 99th percentile and the longest frame, for the whole frame and for its logic
// and rendering apart. A frame that keeps to 60 a second has 16.7 ms of work.
#include <string>
#include <vector>

namespace engine {

class FrameTimes {
public:
    struct Spread {
        double p50 = 0, p99 = 0, max = 0;  // milliseconds
    };
    struct Scene {
        std::string name;
        int frames = 0;
        Spread work, logic, render;
    };

    void Add(const std::string& scene, double logicSeconds, double renderSeconds);
    // One entry a scene, in the order they were first seen.
    std::vector<Scene> Scenes() const;
    // The scenes as a table in plain text, one row each, times in milliseconds.
    std::string Table() const;

private:
    struct Samples {
        std::string name;
        std::vector<double> logic, render;
    };
    std::vector<Samples> scenes_;
};

}  // namespace engine
