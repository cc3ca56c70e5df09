#pragma once
// The mergefront program's flags.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mf
{

enum class DisplayMode : uint8_t
{
    WINDOW,
    OFFSCREEN,
    HEADLESS,
};

struct CommandLine
{
    DisplayMode display = DisplayMode::WINDOW;
    uint64_t frames = 0; // 0: until the window closes
    std::optional<uint64_t> seed;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    std::string scene;
    std::string dataDir;
    std::string resources;
    std::string backend;      // the backend service's address; empty: the default
    std::optional<int> stage; // the world-map id a GameScene starts with
    std::string script;       // an input script to play (docs/scripts.md); the run ends with it
    int scriptHostIn = -1;    // where a launcher answers the script's host steps
    int scriptHostOut = -1;
    std::string replay;  // a replay file to watch (or, with verify, to play again headless)
    bool verify = false; // with replay: play it again without drawing and compare the outcome
    int replaySpeed = 1; // with replay: the speed it starts at (1, 2 or 4)
    bool help = false;

    // Null with error_ set when an argument is unknown or malformed.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args_, std::string& error_);
    static const char* Usage();
};

} // namespace mf
