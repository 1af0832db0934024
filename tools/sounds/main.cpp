// pushball-sounds OUT_FOLDER: writes every clip of the game as OUT_FOLDER/NAME.wav (44.1 kHz,
// 16-bit mono). The names are listed for the game in assets/SoundNames.h.
#include <cstdio>
#include <filesystem>

#include "tools/sounds/Clips.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pushball-sounds OUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    auto clips = pb::synth::MakeAllClips();
    for (auto& clip : clips)
        if (!pb::synth::WriteWav(out / (clip.name + ".wav"), clip.sound)) {
            std::fprintf(stderr, "pushball-sounds: cannot write %s\n", clip.name.c_str());
            return 1;
        }
    std::printf("pushball-sounds: %zu clips\n", clips.size());
    return 0;
}
