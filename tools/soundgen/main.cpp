// soundgen: turns recipe files into Ogg Vorbis sounds at build time.
//   soundgen click.json -o click.ogg          one sound
//   soundgen sounds.json -o out/Sounds        a book: out/Sounds/<name>.ogg
//   soundgen sounds.json -o out/Sounds --list the files it would write
#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/soundgen/SoundBook.h"

int main(int argc, char** argv) {
    CLI::App app{"Synthesises sounds from JSON recipes into Ogg Vorbis files"};
    std::vector<std::string> inputs;
    std::string output;
    float quality = 0.4f;
    bool list = false;
    app.add_option("recipes", inputs, "recipe files (one sound or a book of sounds)")->required()->check(CLI::ExistingFile);
    app.add_option("-o,--output", output, "output .ogg for one sound, output folder for a book")->required();
    app.add_option("-q,--quality", quality, "Vorbis quality, -0.1 to 1")->check(CLI::Range(-0.1f, 1.0f));
    app.add_flag("--list", list, "print the files that would be written, write nothing");
    CLI11_PARSE(app, argc, argv);

    try {
        for (const auto& input : inputs) {
            const auto book = soundgen::SoundBook::Load(input);
            if (book.single && inputs.size() > 1)
                throw std::runtime_error(input + ": a single-sound file must be given alone, since -o names its file");
            if (list) {
                for (const auto& p : book.OutputPaths(output)) std::cout << p.string() << "\n";
                continue;
            }
            book.Generate(output, quality);
        }
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
