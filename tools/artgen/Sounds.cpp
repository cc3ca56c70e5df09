// The game's sound effects and music, each a recipe of notes for the synthesiser. Effects are soft,
// wooden and glassy; hits have a little punch. Everything is brought to the same short-term
// loudness, so no clip is much louder than another.

#include "Sounds.h"

#include "Music.h"
#include "Synth.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

namespace artgen
{
namespace
{

// Effects sit a little above the music, which plays under them.
constexpr double EFFECT_RMS = 0.2;
// At 0.16 against 0.2 the music has 0.8 times the level of a full effect, about 1.9 dB lower.
constexpr double MUSIC_RMS = 0.16;

// One clip: compose adds notes to a Synth made with length and loop, and loudness is the RMS level
// the mix is then scaled to.
struct Sound
{
    const char* path;
    // In seconds, and fixed: a note still ringing at the end is cut off, or wraps to the start
    // when loop is set.
    double length;
    bool loop;
    double loudness;
    std::function<void(Synth&)> compose;
};

double M(int note_)
{
    return MidiHertz(note_);
}

// The table is built anew on each call and read by SoundPaths and WriteSounds. A clip's place in
// it sets its noise seed, so moving entries can change how noisy clips come out.
std::vector<Sound> Sounds()
{
    return {
        {"Sounds/Sfx/Tap_Wood.wav", 0.18, false, EFFECT_RMS,
         [](Synth& s)
         {
             s.Play({0, 0.04, M(79), 0.9, Voice::WOOD});
             s.Play({0, 0.01, 2500, 0.15, Voice::NOISE, 0.5});
         }},
        {"Sounds/Sfx/Tap_Soft.wav", 0.2, false, EFFECT_RMS * 0.85,
         [](Synth& s)
         {
             s.Play({0, 0.04, M(72), 0.9, Voice::WOOD});
             s.Play({0.0, 0.03, M(67), 0.3, Voice::SOFT});
         }},
        {"Sounds/Sfx/Hit_Pluck.wav", 0.35, false, EFFECT_RMS,
         [](Synth& s)
         {
             s.Play({0, 0.06, 150, 0.9, Voice::KICK, 0.5});
             s.Play({0, 0.05, 3000, 0.5, Voice::NOISE, 0.3});
             s.Play({0.01, 0.12, M(55), 0.5, Voice::PLUCK});
         }},
        {"Sounds/Sfx/Dodge_Whoosh.wav", 0.4, false, EFFECT_RMS * 0.8,
         [](Synth& s)
         {
             // The last value is the slide: the filter sweeps from 400 to 400 * 8 = 3200 Hz over
             // 0.3 s.
             s.Play({0, 0.3, 400, 0.9, Voice::NOISE, 8.0});
         }},
        {"Sounds/Sfx/Battle_Start_Chime.wav", 1.6, false, EFFECT_RMS,
         [](Synth& s)
         {
             const int notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i)
                 s.Play({i * 0.12, 0.3, M(notes[i]), 0.5, Voice::BELL});
         }},
        {"Sounds/Sfx/Player_Turn_Bell.wav", 1.2, false, EFFECT_RMS,
         [](Synth& s)
         {
             s.Play({0, 0.2, M(79), 0.6, Voice::BELL});
             s.Play({0.14, 0.3, M(84), 0.5, Voice::BELL});
         }},
        {"Sounds/Sfx/Enemy_Turn_Drum.wav", 0.9, false, EFFECT_RMS,
         [](Synth& s)
         {
             // The drum drops from 90 to 54 Hz during the note.
             s.Play({0, 0.2, 90, 0.9, Voice::KICK, 0.6});
             s.Play({0.22, 0.2, 80, 0.8, Voice::KICK, 0.6});
             s.Play({0.22, 0.4, M(45), 0.2, Voice::BRASS});
         }},
        {"Sounds/Sfx/Boss_Turn_Horn.wav", 1.6, false, EFFECT_RMS,
         [](Synth& s)
         {
             s.Play({0, 1.0, M(45), 0.45, Voice::BRASS});
             s.Play({0, 1.0, M(52), 0.3, Voice::BRASS});
             s.Play({0, 0.3, 70, 0.8, Voice::KICK, 0.6});
         }},
        // The walking loop: soft crunches on sand, two steps a second; it loops without a seam.
        {"Sounds/Sfx/Footsteps_Sand.wav", 1.0, true, EFFECT_RMS * 0.6,
         [](Synth& s)
         {
             // Bursts start at 0, 0.25, 0.5 and 0.75 s of a 1 s clip, so the gap across the loop
             // point is as long as the others.
             for (int i = 0; i < 4; ++i)
                 s.Play({i * 0.25, 0.06, i % 2 ? 1400.0 : 1100.0, 0.8, Voice::NOISE, 0.6});
         }},
        {"Sounds/Sfx/Merge_Sparkle.wav", 1.2, false, EFFECT_RMS,
         [](Synth& s)
         {
             const int notes[] = {84, 88, 91, 96, 100};
             for (int i = 0; i < 5; ++i)
                 s.Play({i * 0.05, 0.08, M(notes[i]), 0.35, Voice::BELL});
             s.Play({0, 0.4, 2000, 0.2, Voice::NOISE, 3.0});
         }},
        {"Sounds/Sfx/Win_Fanfare.wav", 2.4, false, EFFECT_RMS,
         [](Synth& s)
         {
             const int notes[] = {67, 72, 76, 79};
             for (int i = 0; i < 4; ++i)
                 s.Play({i * 0.14, i == 3 ? 0.9 : 0.12, M(notes[i]), 0.35, Voice::BRASS});
             // The bell chord enters with the held fourth brass note, at 3 * 0.14 = 0.42 s.
             for (int tone : {72, 76, 79, 84})
                 s.Play({0.42, 0.9, M(tone), 0.18, Voice::BELL});
         }},
        {"Sounds/Sfx/Lose_Sigh.wav", 2.0, false, EFFECT_RMS * 0.9,
         [](Synth& s)
         {
             const int notes[] = {67, 63, 60};
             // Each note sinks by 3 %, about half a semitone, and the next starts as its hold
             // ends.
             for (int i = 0; i < 3; ++i)
                 s.Play({i * 0.35, 0.35, M(notes[i]), 0.45, Voice::SOFT, 0.97});
         }},
        {"Sounds/Sfx/Buy_Coins.wav", 0.8, false, EFFECT_RMS,
         [](Synth& s)
         {
             for (int i = 0; i < 4; ++i)
                 s.Play({i * 0.07, 0.05, M(88 + (i % 2) * 3), 0.4, Voice::BELL});
         }},
        {"Sounds/Sfx/Open_Package.wav", 0.9, false, EFFECT_RMS,
         [](Synth& s)
         {
             s.Play({0, 0.25, 800, 0.7, Voice::NOISE, 4.0});
             s.Play({0.25, 0.3, M(79), 0.4, Voice::BELL});
             s.Play({0.33, 0.3, M(86), 0.35, Voice::BELL});
         }},
        {"Sounds/Sfx/Level_Up_Chime.wav", 1.6, false, EFFECT_RMS,
         [](Synth& s)
         {
             const int notes[] = {72, 76, 79, 84, 88};
             for (int i = 0; i < 5; ++i)
                 s.Play({i * 0.08, 0.1, M(notes[i]), 0.4, Voice::BELL});
             s.Play({0.4, 0.6, M(60), 0.2, Voice::SOFT});
         }},
        {"Sounds/Bgm/Battle_Loop.wav", BATTLE_SECONDS, true, MUSIC_RMS, ComposeBattle},
        {"Sounds/Bgm/Lobby_Tune.wav", LOBBY_SECONDS, true, MUSIC_RMS, ComposeLobby},
    };
}

// Least significant byte first whatever the host's byte order, as RIFF wants: 0x01020304 goes out
// as 04 03 02 01.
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

// Writes beside the target and renames at the end, so a failed write leaves an earlier clip at
// target_ as it was.
bool WriteWav(const std::filesystem::path& target_, const std::vector<int16_t>& samples_)
{
    std::error_code error;
    // The error code stops this from throwing; if the folder is not there, the open below fails
    // and the flush check catches it.
    std::filesystem::create_directories(target_.parent_path(), error);
    const std::string partial = target_.string() + ".part";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(partial, std::ios::binary);
        const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
        // the data header make 36. One second of 22050 samples is 44100 data bytes, so 44136 here.
        Put32(out, 36 + dataBytes);
        out.write("WAVEfmt ", 8);
        Put32(out, 16);
        Put16(out, 1); // PCM
        Put16(out, 1); // mono
        Put32(out, SAMPLE_RATE);
        Put32(out, SAMPLE_RATE * 2);
        Put16(out, 2);
        Put16(out, 16);
        out.write("data", 4);
        Put32(out, dataBytes);
        for (int16_t s : samples_)
            Put16(out, static_cast<uint16_t>(s));
        // Flushing first makes buffered bytes count; a failed open or write shows here as well.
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
    uint32_t seed = 1;
    for (const Sound& sound : Sounds())
    {
        Synth synth(sound.length, sound.loop, seed++);
        // All notes must be in before Normalize measures the mix, and Pcm comes last since it
        // clamps and rounds.
        sound.compose(synth);
        synth.Normalize(sound.loudness);
        // WriteWav stands left of the &&, so the remaining clips are still written after one
        // fails, while ok stays false.
        ok = WriteWav(std::filesystem::path(outDir_) / sound.path, synth.Pcm()) && ok;
    }
    return ok;
}

} // namespace artgen
