#pragma once
// An input script for `mergefront --script FILE`: one step a line, read whole before the run so a
// typo is reported before anything is played. docs/scripts.md describes the format.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mf
{

enum class ScriptOp : uint8_t
{
    TAP,           // tap X Y | tap PATH
    HOLD,          // hold X Y SECONDS | hold PATH SECONDS
    DRAG,          // drag FROM TO [FRAMES], each end X,Y or PATH
    BACK,          // back
    TYPE,          // type TEXT
    WAIT,          // wait FRAMES
    WAIT_TIME,     // wait-seconds SECONDS (game time)
    WAIT_SHOWN,    // wait-shown PATH [TIMEOUT]
    WAIT_HIDDEN,   // wait-hidden PATH [TIMEOUT]
    WAIT_LAYER,    // wait-layer LAYER [TIMEOUT]
    WAIT_TEXT,     // wait-text PATH TEXT [TIMEOUT]
    WAIT_RECORD,   // wait-record NAME VALUE [TIMEOUT], VALUE * for any non-empty value
    WAIT_QUIT,     // wait-quit [TIMEOUT]: the game ends by itself
    SCREENSHOT,    // screenshot FILE
    EXPECT_TEXT,   // expect-text PATH TEXT
    EXPECT_RECORD, // expect-record NAME VALUE
    EXPECT_LAYER,  // expect-layer LAYER [shown|hidden]
    EXPECT_QUEST,  // expect-quest ID STATE
    EXPECT_WIRED,  // expect-wired
    DUMP,          // dump [PATH]
    HOST,          // host WORDS...
    IF_SHOWN,      // if-shown PATH: the next step runs only when the object is shown now
    REPEAT,        // repeat N until LAYER: the steps up to its end, until the layer is shown
    END,           // the end of a repeat
};

// Where a pointer step goes: a point in design units (centre origin, y up) or an object's path.
struct ScriptTarget
{
    std::string path; // empty: the point
    float x = 0, y = 0;
};

struct ScriptStep
{
    ScriptOp op = ScriptOp::WAIT;
    int line = 0;
    std::vector<std::string> words; // the arguments as written, quotes removed
    ScriptTarget from, to;          // pointer steps
    double number = 0;              // frames, seconds or a quest id, by step
    double timeout = 0;             // waits: real seconds
    size_t partner = 0;             // repeat: the index of its end; end: of its repeat
};

struct PlayScript
{
    static constexpr double DEFAULT_TIMEOUT = 30;
    static constexpr int DEFAULT_DRAG_FRAMES = 12;

    std::string fileName;
    std::vector<ScriptStep> steps;

    // Null with error_ ("FILE:LINE: why") when a line cannot be read.
    static std::optional<PlayScript> Parse(const std::string& text_, const std::string& fileName_,
                                           std::string& error_);
    static std::optional<PlayScript> Load(const std::string& path_, std::string& error_);
};

} // namespace mf
