/*
 * Turns a sound log entry into a JSON object; fadeInSeconds goes out under the shorter key
 * "fadeIn".
 */
#include "engine/audio/PlayRecord.h"

namespace engine {

nlohmann::json ToJson(const PlayRecord& r) {
    return {{"serial", r.serial}, {"time", r.time},          {"path", r.path},         {"group", r.group},
            {"loop", r.loop},     {"fadeIn", r.fadeInSeconds}, {"volume", r.volume}, {"priority", r.priority}};
}

}  // namespace engine
