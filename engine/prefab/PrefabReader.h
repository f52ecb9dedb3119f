#pragma once
// Builds a prefab's template tree (inert; Instantiate makes live copies) from
// its JSON text:
//
//   {"name": "Door", "tag": "Untagged", "layer": 0, "active": true, "rect": false,
//    "transform": {"position": [0, 1, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "SpriteRenderer", "enabled": true, "fields": {"color": "#FFCC00"}}],
//    "children": [ ...objects of the same form... ]}
//
// Only "name" is required. A rect object's transform also takes "anchorMin",
// "anchorMax", "anchoredPosition", "sizeDelta" and "pivot". Component fields
// are those the component's Reflect lists; vectors are [x, y] or [x, y, z],
// colours [r, g, b], [r, g, b, a] or "#RRGGBB[AA]", object references the path
// from the prefab's root ("Body/Head", "." for the root, "" for none).
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

class PrefabReader {
public:
    // The root of the new template tree. On any fault (malformed JSON, an
    // unknown component, key or field, a value of the wrong kind, a path that
    // leads nowhere) it returns null, leaves nothing in the world and sets
    // `error` to every fault, one a line, each naming `fileName` and the place.
    static GameObject* Read(World& world, std::string_view text, std::string_view fileName, std::string& error);
};

}  // namespace engine
