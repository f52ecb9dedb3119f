// drawgen: turns the drawing pictures (tools/drawgen/pictures/*.json) into the
// templates the drawing screen loads, with the dots laid along each outline.
//   drawgen pictures/*.json -o assets/.../NewDraw           writes <name>.prefab
//   drawgen pictures/*.json -o assets/.../NewDraw --check   fails when a file differs
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/drawgen/CompactJson.h"
#include "tools/drawgen/Picture.h"
#include "tools/drawgen/TemplateWriter.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// False when the file on disk is not what the picture gives.
bool Check(const std::filesystem::path& path, const std::string& text) {
    if (ReadFile(path) == text) return true;
    std::cerr << "drawgen: " << path.string() << " is out of date; run drawgen on its picture again\n";
    return false;
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lays the dots of the drawing pictures and writes their templates"};
    std::vector<std::string> inputs;
    std::string output;
    bool check = false;
    app.add_option("pictures", inputs, "picture files")->required()->check(CLI::ExistingFile);
    app.add_option("-o,--output", output, "folder of the templates")->required();
    app.add_flag("--check", check, "write nothing; fail when a template differs from its picture");
    CLI11_PARSE(app, argc, argv);

    bool upToDate = true;
    try {
        if (!check) std::filesystem::create_directories(output);
        for (const auto& input : inputs) {
            const drawgen::Picture picture = drawgen::Picture::Load(input);
            const std::string text = drawgen::CompactJson(drawgen::TemplateWriter::Build(picture));
            const std::filesystem::path path = std::filesystem::path(output) / (picture.name + ".prefab");
            if (check) upToDate = Check(path, text) && upToDate;
            else Write(path, text);
        }
    } catch (const std::exception& e) {
        std::cerr << "drawgen: " << e.what() << "\n";
        return 1;
    }
    return upToDate ? 0 : 1;
}
