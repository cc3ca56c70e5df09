// Each sound is a short sequence of notes: a sine with a touch of its octave, a quick attack and an
// exponential decay. Music is a few bars that loop cleanly (every note ends before the loop point).

#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace artgen
{
namespace
{

constexpr int kRate = 22050;

struct Note
{
    double start;  // seconds
    double length; // seconds
    double hertz;  // 0: noise burst
    double volume;
};

struct Sound
{
    const char* path;
    double length;
    std::vector<Note> notes;
};

double Midi(int note_)
{
    return 440.0 * std::pow(2.0, (note_ - 69) / 12.0);
}

// A melody of (midi note, beats) pairs at a tempo, repeated to fill the loop.
std::vector<Note> Melody(const std::vector<std::pair<int, double>>& notes_, double beat_, double volume_)
{
    std::vector<Note> out;
    double at = 0;
    for (const auto& [note, beats] : notes_)
    {
        if (note > 0)
            out.push_back({at, beats * beat_ * 0.95, Midi(note), volume_});
        at += beats * beat_;
    }
    return out;
}

std::vector<Sound> Sounds()
{
    std::vector<Sound> sounds = {
        {"Sounds/Sfx/Tap_Wood.wav", 0.12, {{0, 0.1, Midi(79), 0.6}}},
        {"Sounds/Sfx/Tap_Soft.wav", 0.12, {{0, 0.1, Midi(72), 0.5}}},
        {"Sounds/Sfx/Hit_Pluck.wav", 0.2, {{0, 0.05, 0, 0.5}, {0, 0.18, Midi(55), 0.6}}},
        {"Sounds/Sfx/Dodge_Whoosh.wav", 0.25, {{0, 0.22, 0, 0.35}}},
        {"Sounds/Sfx/Battle_Start_Chime.wav",
         0.7,
         {{0, 0.3, Midi(72), 0.5}, {0.15, 0.3, Midi(76), 0.5}, {0.3, 0.4, Midi(79), 0.5}}},
        {"Sounds/Sfx/Player_Turn_Bell.wav", 0.5, {{0, 0.45, Midi(84), 0.45}}},
        {"Sounds/Sfx/Enemy_Turn_Drum.wav", 0.4, {{0, 0.08, 0, 0.5}, {0, 0.35, Midi(43), 0.7}}},
        {"Sounds/Sfx/Boss_Turn_Horn.wav", 0.8, {{0, 0.75, Midi(46), 0.5}, {0, 0.75, Midi(53), 0.35}}},
        {"Sounds/Sfx/Footsteps_Sand.wav", 0.3, {{0, 0.06, 0, 0.3}, {0.15, 0.06, 0, 0.3}}},
        {"Sounds/Sfx/Merge_Sparkle.wav",
         0.45,
         {{0, 0.15, Midi(84), 0.4}, {0.1, 0.15, Midi(88), 0.4}, {0.2, 0.2, Midi(91), 0.4}}},
        {"Sounds/Sfx/Win_Fanfare.wav",
         1.2,
         {{0, 0.2, Midi(72), 0.5},
          {0.2, 0.2, Midi(76), 0.5},
          {0.4, 0.2, Midi(79), 0.5},
          {0.6, 0.55, Midi(84), 0.55}}},
        {"Sounds/Sfx/Lose_Sigh.wav", 0.9, {{0, 0.4, Midi(67), 0.5}, {0.4, 0.45, Midi(60), 0.5}}},
        {"Sounds/Sfx/Buy_Coins.wav", 0.4, {{0, 0.12, Midi(88), 0.4}, {0.12, 0.25, Midi(93), 0.4}}},
        {"Sounds/Sfx/Open_Package.wav", 0.6, {{0, 0.1, 0, 0.4}, {0.1, 0.45, Midi(79), 0.45}}},
        {"Sounds/Sfx/Level_Up_Chime.wav",
         0.8,
         {{0, 0.2, Midi(76), 0.45}, {0.15, 0.2, Midi(81), 0.45}, {0.3, 0.45, Midi(88), 0.5}}},
    };
    // Two short loops: a brisk one for battle and a calm one for the lobby.
    sounds.push_back({"Sounds/Bgm/Battle_Loop.wav", 4.8,
                      Melody({{64, 1},
                              {67, 1},
                              {69, 1},
                              {67, 1},
                              {64, 1},
                              {62, 1},
                              {60, 2},
                              {62, 1},
                              {64, 1},
                              {67, 1},
                              {64, 1},
                              {62, 2},
                              {0, 2}},
                             0.3, 0.35)});
    sounds.push_back({"Sounds/Bgm/Lobby_Tune.wav", 6.4,
                      Melody({{60, 2}, {64, 2}, {67, 2}, {65, 2}, {64, 2}, {62, 2}, {60, 4}}, 0.4, 0.3)});
    return sounds;
}

void Render(const Sound& sound_, std::vector<int16_t>& samples_)
{
    const size_t count = static_cast<size_t>(sound_.length * kRate);
    std::vector<double> mix(count, 0.0);
    uint32_t noise = 0x12345678u; // fixed seed: the same file on every run
    for (const Note& note : sound_.notes)
    {
        const size_t from = static_cast<size_t>(note.start * kRate);
        const size_t length = static_cast<size_t>(note.length * kRate);
        for (size_t i = 0; i < length && from + i < count; ++i)
        {
            const double t = static_cast<double>(i) / kRate;
            const double attack = std::min(1.0, t / 0.005);
            const double release = std::min(1.0, (note.length - t) / 0.01);
            const double envelope = attack * std::max(0.0, release) * std::exp(-3.0 * t / note.length);
            double value;
            if (note.hertz > 0)
                value = std::sin(2 * M_PI * note.hertz * t) + 0.25 * std::sin(4 * M_PI * note.hertz * t);
            else
            {
                noise = noise * 1664525u + 1013904223u;
                value = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            }
            mix[from + i] += value * envelope * note.volume;
        }
    }
    samples_.resize(count);
    for (size_t i = 0; i < count; ++i)
        samples_[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32000.0));
}

void Put32(std::ofstream& out_, uint32_t v_)
{
    const char bytes[4] = {static_cast<char>(v_), static_cast<char>(v_ >> 8), static_cast<char>(v_ >> 16),
                           static_cast<char>(v_ >> 24)};
    out_.write(bytes, 4);
}

void Put16(std::ofstream& out_, uint16_t v_)
{
    const char bytes[2] = {static_cast<char>(v_), static_cast<char>(v_ >> 8)};
    out_.write(bytes, 2);
}

bool WriteWav(const std::filesystem::path& target_, const std::vector<int16_t>& samples_)
{
    std::error_code error;
    std::filesystem::create_directories(target_.parent_path(), error);
    const std::string partial = target_.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
        out.write("RIFF", 4);
        Put32(out, 36 + dataBytes);
        out.write("WAVEfmt ", 8);
        Put32(out, 16);
        Put16(out, 1); // PCM
        Put16(out, 1); // mono
        Put32(out, kRate);
        Put32(out, kRate * 2);
        Put16(out, 2);
        Put16(out, 16);
        out.write("data", 4);
        Put32(out, dataBytes);
        for (int16_t s : samples_)
            Put16(out, static_cast<uint16_t>(s));
        if (!out.flush())
        {
            std::fprintf(stderr, "mergefront-artgen: cannot write %s\n", target_.c_str());
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, target_, error);
    return !error;
}

} // namespace

std::vector<std::string> SoundPaths()
{
    std::vector<std::string> paths;
    for (const Sound& sound : Sounds())
        paths.emplace_back(sound.path);
    return paths;
}

bool WriteSounds(const std::string& outDir_)
{
    bool ok = true;
    std::vector<int16_t> samples;
    for (const Sound& sound : Sounds())
    {
        Render(sound, samples);
        ok = WriteWav(std::filesystem::path(outDir_) / sound.path, samples) && ok;
    }
    return ok;
}

} // namespace artgen
