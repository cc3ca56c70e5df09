/*
 * Turns the program's arguments into a CommandLine value, or into an error text and no value.
 * Parse goes through the arguments once from left to right, starting from the struct's defaults,
 * and returns at the first bad one. Numeric values go through ParseUnsigned and then a range test
 * where the option has one, so narrowing to int loses nothing. Rules that involve several flags
 * are tested after the loop, which makes the order of the flags irrelevant to them.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace mf
{

namespace
{

// Accepts decimal digits only, and the whole text must be used up: "12a", "-1", "+1", " 1" and an
// empty text all fail, as does a number beyond 64 bits. On failure out_ may already have changed
// ("12a" leaves 12 in it), so callers must not use it then.
bool ParseUnsigned(std::string_view text_, uint64_t& out_)
{
    const char* end = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(text_.data(), end, out_);
    return !text_.empty() && ec == std::errc() && ptr == end;
}

// "1280x720", both sides between 64 and 8192.
bool ParseSize(std::string_view text_, int& width_, int& height_)
{
    // Splits at the first lower-case x. In "800x600x2" the second part is "600x2", which
    // ParseUnsigned refuses.
    size_t x = text_.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string_view::npos || !ParseUnsigned(text_.substr(0, x), w) ||
        !ParseUnsigned(text_.substr(x + 1), h))
        return false;
    // Tested on the 64-bit values, before the casts. The outputs are set only after every test has
    // passed, so a refused size leaves them alone.
    if (w < 64 || h < 64 || w > 8192 || h > 8192)
        return false;
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    return true;
}

} // namespace

// The adjacent literals form one string with static lifetime, so the caller must not free it.
// Parse does not read this text: a new flag or a changed default has to be edited here as well.
const char* CommandLine::Usage()
{
    return "Usage: mergefront [options]\n"
           "  --headless         no drawing, no sound; frames run as fast as the CPU allows\n"
           "  --offscreen        render in memory (software), no window; use with --screenshot\n"
           "  --frames N         quit after N frames (default: run until the window closes)\n"
           "  --seed S           seed the random generator, so a run can be replayed\n"
           "  --screenshot FILE  write the last frame as PNG (window or offscreen)\n"
           "  --size WxH         screen size in pixels (default 1280x720)\n"
           "  --scene NAME       the first scene (default: the start screen)\n"
           "  --data-dir DIR     the user's data folder (default: $XDG_DATA_HOME/mergefront)\n"
           "  --resources DIR    the resource folder (default: resources next to the program)\n"
           "  --backend URL      the backend service (default: http://127.0.0.1:8080)\n"
           "  --stage ID         with --scene GameScene: the stage (world-map id) to play\n"
           "  --script FILE      play an input script (see docs/scripts.md); exits 1 when a step fails\n"
           "  --script-host I:O  file descriptors a launcher answers the script's host steps on\n"
           "  --replay FILE      watch a replay; the keys 1, 2 and 4 or the speed button set 1x, 2x or 4x\n"
           "  --replay-speed N   with --replay: start at 1x, 2x or 4x (default 1)\n"
           "  --verify           with --replay and --headless: play it again without drawing and exit 0\n"
           "                     only when the result, wave and state hash are the recorded ones\n"
           "  --help             this text\n";
}

// The first element is already treated as a flag, so args_ must not include the program name.
// error_ is written only on failure. When a flag is repeated, the last one wins.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args_, std::string& error_)
{
    CommandLine line;
    for (size_t i = 0; i < args_.size(); ++i)
    {
        // Bound before value() moves i, so error texts still name the flag and not its value.
        const std::string& flag = args_[i];
        // Reads the flag's value into out_; false when it is missing.
        auto value = [&](std::string& out_)
        {
            // A following flag is not a value: "--frames --headless" lacks its number.
            if (i + 1 >= args_.size() || args_[i + 1].starts_with("--"))
            {
                error_ = flag + " needs a value";
                return false;
            }
            // Moves i onto the value, and the loop's own increment then steps past it. In "--size
            // 800x600 --headless", i goes from 0 to 1 here and the next round starts at 2. Only a
            // leading "--" marks a flag, so "-5" is taken as a value and left to the number
            // parser.
            out_ = args_[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless")
            line.display = DisplayMode::HEADLESS;
        else if (flag == "--offscreen")
            line.display = DisplayMode::OFFSCREEN;
        else if (flag == "--help" || flag == "-h")
            line.help = true;
        else if (flag == "--frames")
        {
            if (!value(text))
                return std::nullopt;
            // An explicit 0 is accepted and means the same as leaving the flag out.
            if (!ParseUnsigned(text, line.frames))
            {
                error_ = "--frames needs a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
        }
        else if (flag == "--seed")
        {
            uint64_t seed = 0;
            if (!value(text))
                return std::nullopt;
            if (!ParseUnsigned(text, seed))
            {
                error_ = "--seed needs a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            // Stored only after a full parse, so that a given seed of 0 stays distinct from no
            // seed at all.
            line.seed = seed;
        }
        else if (flag == "--size")
        {
            if (!value(text))
                return std::nullopt;
            if (!ParseSize(text, line.width, line.height))
            {
                error_ = "--size needs WxH between 64 and 8192, not \"" + text + "\"";
                return std::nullopt;
            }
        }
        else if (flag == "--screenshot")
        {
            if (!value(line.screenshot))
                return std::nullopt;
        }
        else if (flag == "--scene")
        {
            if (!value(line.scene))
                return std::nullopt;
        }
        else if (flag == "--data-dir")
        {
            if (!value(line.dataDir))
                return std::nullopt;
        }
        else if (flag == "--resources")
        {
            if (!value(line.resources))
                return std::nullopt;
        }
        else if (flag == "--stage")
        {
            uint64_t stage = 0;
            if (!value(text))
                return std::nullopt;
            // Allows 1 to 999999, which also fits the int it is stored in.
            if (!ParseUnsigned(text, stage) || stage == 0 || stage > 999999)
            {
                error_ = "--stage needs a world-map id, not \"" + text + "\"";
                return std::nullopt;
            }
            line.stage = static_cast<int>(stage);
        }
        else if (flag == "--script")
        {
            if (!value(line.script))
                return std::nullopt;
        }
        else if (flag == "--script-host")
        {
            if (!value(text))
                return std::nullopt;
            // "3:4" gives 3 for input and 4 for output. Descriptors 0 to 2 are refused because
            // they are the standard streams, and 1024 is the highest accepted. A second colon ends
            // up in the output part and fails there.
            const size_t colon = text.find(':');
            uint64_t in = 0, out = 0;
            if (colon == std::string::npos || !ParseUnsigned(std::string_view(text).substr(0, colon), in) ||
                !ParseUnsigned(std::string_view(text).substr(colon + 1), out) || in < 3 || out < 3 ||
                in > 1024 || out > 1024)
            {
                error_ = "--script-host needs two file descriptors IN:OUT above 2, not \"" + text + "\"";
                return std::nullopt;
            }
            line.scriptHostIn = static_cast<int>(in);
            line.scriptHostOut = static_cast<int>(out);
        }
        else if (flag == "--replay")
        {
            if (!value(line.replay))
                return std::nullopt;
        }
        else if (flag == "--verify")
            line.verify = true;
        else if (flag == "--replay-speed")
        {
            uint64_t speed = 0;
            if (!value(text))
                return std::nullopt;
            // Speed 3 is refused although it lies within the range, as only these three steps
            // exist.
            if (!ParseUnsigned(text, speed) || (speed != 1 && speed != 2 && speed != 4))
            {
                error_ = "--replay-speed is 1, 2 or 4, not \"" + text + "\"";
                return std::nullopt;
            }
            line.replaySpeed = static_cast<int>(speed);
        }
        else if (flag == "--backend")
        {
            if (!value(line.backend))
                return std::nullopt;
        }
        else
        {
            error_ = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    // Has to wait until all flags are read, since --headless may come after --screenshot.
    if (!line.screenshot.empty() && line.display == DisplayMode::HEADLESS)
    {
        error_ = "--screenshot needs a picture: use it with --offscreen or a window, not --headless";
        return std::nullopt;
    }
    // An empty replay path counts as no replay. Only these two combinations are tested:
    // --replay-speed without --replay, for example, is accepted.
    if (line.verify && (line.replay.empty() || line.display != DisplayMode::HEADLESS))
    {
        error_ = "--verify plays a replay again without drawing: use it with --replay FILE and --headless";
        return std::nullopt;
    }
    return line;
}

} // namespace mf
