#pragma once
// The one registry of the sounds the game's code plays. GameSound takes a
// SoundId (a row of the Sounds table: effects, screen sounds, music), a
// PlotSoundId (a row of the PlotSounds table: the spoken lines) or a
// SoundFile (a file of the Sounds folder by name), and each of them can only
// be made, at compile time, from a value listed here: a new sound in a scene
// does not build until it is added below, and the data test checks that every
// listed id has its row and its file.
#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace Game {

namespace SoundRegistry {

inline constexpr int kSounds[] = {
    1002,                                            // the button tap; a finger goes down on the drawing
    1027, 1029, 1030, 1032, 1033, 1034, 1035, 1036,  // chapter A's taps and plots, the shutter
    1037, 1038, 1039, 1040, 1041,                    // the narrator's tap, entrances, the drawing's flights
    1013,                                            // a star lights up; the narrator's wink
    1042, 1043, 1045, 1048, 1053, 1057, 1058, 1059,  // chapter B's taps; a drawing done
    1052, 1088,                                      // whoosh away; the narrator pops in
    1061, 1062, 1067, 1068, 1069, 1071, 1072, 1073, 1074, 10611,  // chapter C's taps
    1080, 1081, 1082, 1087, 1093, 1095, 1096, 1098,  // chapter D's taps
    1103, 1104, 1105, 1109, 1117, 1118, 1119, 1120,  // chapter E's taps
    1070, 1125, 1126, 1127, 1128, 1130, 1139, 1141, 1142, 1143, 1144, 1145, 1146,  // chapter F's taps
    1054, 1161, 1090, 1063, 1162, 1066, 1149, 1180,  // the bean game: pouring, shaking, the push and the effect
    1084, 1085, 1086,                                // the windmill game: a voice heard, a windmill spins, a poof
    1083, 1092, 1107,                                // the walkers' cheers and the droopy uh-oh
    1111, 1112, 1113, 1114, 1115,                    // the shape doors: open, close, latch; a wrong door
    1122, 1131, 1132, 1133, 1134, 1135, 1169,        // the fruit game: a slide, the countdown, go, perfect, miss, fallen; its music
    1147, 1152, 1157, 1159, 1163,                    // the iris, the start screen, a stretch drawn, the map
    1164, 1165, 1166,                                // music: the start screen, the closing; the fanfare
    1181,                                            // the logo
};

inline constexpr int kPlotSounds[] = {
    1013, 1014, 1017, 1018, 1019, 1020, 1021, 1022,  // chapter A's opening story
    1026, 1027, 1028, 1029, 1171,                    // chapter A, on to the photo booth and back
    1030, 1031,                                      // the photo booth's welcome, the photo's countdown
    1032, 1033, 1034, 1035,                          // chapter B's pictures
    1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043,  // chapter B's plots to the arrow puzzle, its hints
    1044, 1045, 1046, 1047, 1048,                    // chapter B's plots after the puzzle
    1049, 1050, 1051,                                // the narrator curtain
    1052, 1053, 1054, 1055,                          // chapter C's pictures
    1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065,  // chapter C's plots to the bean game
    1066,                                            // the bean game's request to shake
    1086, 1087, 1088, 1180,                          // the windmill game's counts of two to four and its idle prompt
    1122, 1123,                                      // the shape doors' request and their not-this-door
    1124, 1125, 1126, 1127, 1128, 1129, 1130, 1131, 1132, 1133,  // the shape doors name their shapes
    1067, 1068, 1069, 1070,                          // chapter C's plots after the bean game
    1074, 1075, 1076, 1077,                          // chapter D's pictures
    1078, 1079, 1080, 1081, 1082, 1083, 1085,        // chapter D's plots to the windmill game
    1090, 1091, 1092, 1093, 1094, 1095, 1096,        // chapter D's plots after the windmill game
    1104, 1105, 1106, 1107, 1108, 1109, 1120, 1121,  // chapter E's plots to the shape doors
    1134, 1135, 1136, 1137,                          // chapter E's plots after the shape doors
    1100, 1101, 1102, 1103,                          // chapter E's pictures
    1141, 1142, 1143, 1144,                          // chapter F's pictures
    1145, 1146, 1147, 1148, 1149,                    // chapter F's plots to the fruit game
    1150, 1151, 1152, 1153, 1154, 1155, 1156, 1157,  // the fruit game's opening voices; 1154 is also its idle prompt
    1158, 1159, 1160, 1161, 1162, 1163,              // the chapters' closing lines
    1165, 1166, 1167, 1168, 1169,                    // chapters B to F asking for the next drawing
    1170,                                            // the rest screen
    1200,                                            // the chapter switch's hint
};

inline constexpr std::string_view kSoundFiles[] = {
    "Mainflow_01",  // chapter A's opening
};

template <class T>
constexpr bool Lists(std::span<const T> listed, T value) {
    return std::find(listed.begin(), listed.end(), value) != listed.end();
}

}  // namespace SoundRegistry

// A row of the Sounds table that the code plays.
class SoundId {
public:
    consteval SoundId(int id) : id_(id) {
        if (!SoundRegistry::Lists<int>(SoundRegistry::kSounds, id))
            throw "this sound id is not listed in SoundRegistry::kSounds (game/core/SoundIds.h)";
    }
    constexpr operator int() const { return id_; }

private:
    int id_;
};

// A row of the PlotSounds table (a spoken line) that the code plays.
class PlotSoundId {
public:
    consteval PlotSoundId(int id) : id_(id) {
        if (!SoundRegistry::Lists<int>(SoundRegistry::kPlotSounds, id))
            throw "this voice line id is not listed in SoundRegistry::kPlotSounds (game/core/SoundIds.h)";
    }
    constexpr operator int() const { return id_; }

private:
    int id_;
};

// A file of the Sounds folder that the code plays by name.
class SoundFile {
public:
    consteval SoundFile(const char* name) : name_(name) {
        if (!SoundRegistry::Lists<std::string_view>(SoundRegistry::kSoundFiles, name_))
            throw "this sound file is not listed in SoundRegistry::kSoundFiles (game/core/SoundIds.h)";
    }
    constexpr std::string_view name() const { return name_; }

private:
    std::string_view name_;
};

}  // namespace Game
