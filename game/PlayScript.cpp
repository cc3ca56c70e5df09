/*
 * Turns the text of an input script into a checked list of steps. Load reads a file and passes its
 * text to Parse, which takes one line at a time: SplitWords cuts it into words, OPS gives the step
 * and its argument count, and ReadStep turns arguments into numbers, targets and time-outs. The
 * first bad line ends the work with an error naming file and line. A repeat and its end are linked
 * by their indices in the list, so playing can jump between them. Paths, layer names and quest
 * states are kept as written and not looked up here.
 */
#include "game/PlayScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace mf
{

namespace
{

// The counts cover the arguments after the step's name. Parse checks them before it calls
// ReadStep, so ReadStep may index the first minWords words without looking at the size.
struct OpInfo
{
    const char* name;
    ScriptOp op;
    size_t minWords, maxWords; // maxWords 99: any number
};

constexpr OpInfo OPS[] = {
    {"tap", ScriptOp::TAP, 1, 2},
    {"hold", ScriptOp::HOLD, 2, 3},
    {"drag", ScriptOp::DRAG, 2, 3},
    {"back", ScriptOp::BACK, 0, 0},
    {"type", ScriptOp::TYPE, 1, 1},
    {"wait", ScriptOp::WAIT, 1, 1},
    {"wait-seconds", ScriptOp::WAIT_TIME, 1, 1},
    {"wait-shown", ScriptOp::WAIT_SHOWN, 1, 2},
    {"wait-hidden", ScriptOp::WAIT_HIDDEN, 1, 2},
    {"wait-layer", ScriptOp::WAIT_LAYER, 1, 2},
    {"wait-text", ScriptOp::WAIT_TEXT, 2, 3},
    {"wait-record", ScriptOp::WAIT_RECORD, 2, 3},
    {"wait-quit", ScriptOp::WAIT_QUIT, 0, 1},
    {"screenshot", ScriptOp::SCREENSHOT, 1, 1},
    {"expect-text", ScriptOp::EXPECT_TEXT, 2, 2},
    {"expect-record", ScriptOp::EXPECT_RECORD, 2, 2},
    {"expect-layer", ScriptOp::EXPECT_LAYER, 1, 2},
    {"expect-quest", ScriptOp::EXPECT_QUEST, 2, 2},
    {"expect-wired", ScriptOp::EXPECT_WIRED, 0, 0},
    {"dump", ScriptOp::DUMP, 0, 1},
    {"host", ScriptOp::HOST, 1, 99},
    {"if-shown", ScriptOp::IF_SHOWN, 1, 1},
    {"repeat", ScriptOp::REPEAT, 3, 3},
    {"end", ScriptOp::END, 0, 0},
};

// Succeeds only when from_chars uses up the whole text, so "12px" fails although 12 is in out_ by
// then: look at the result before using the number. from_chars also reads "inf" and "nan", which
// the last test turns away.
bool ParseNumber(std::string_view text_, double& out_)
{
    const char* end = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(text_.data(), end, out_);
    return !text_.empty() && ec == std::errc() && ptr == end && std::isfinite(out_);
}

// Splits a line into words: blanks separate, double quotes group ("\"", "\\" and "\n" inside), and
// a '#' that starts a word starts a comment. False with error_ on an unclosed quote.
bool SplitWords(std::string_view line_, std::vector<std::string>& words_, std::string& error_)
{
    size_t i = 0;
    while (i < line_.size())
    {
        if (line_[i] == ' ' || line_[i] == '\t' || line_[i] == '\r')
        {
            ++i;
            continue;
        }
        if (line_[i] == '#')
            break;
        std::string word;
        if (line_[i] == '"')
        {
            ++i;
            bool closed = false;
            while (i < line_.size())
            {
                const char c = line_[i++];
                if (c == '"')
                {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays in the word. The size tests keep a
                // backslash at the very end of the line from reading past it.
                if (c == '\\' && i < line_.size() && line_[i] == 'n')
                {
                    word += '\n';
                    ++i;
                }
                else if (c == '\\' && i < line_.size() && (line_[i] == '"' || line_[i] == '\\'))
                    word += line_[i++];
                else
                    word += c;
            }
            if (!closed)
            {
                error_ = "a quote is not closed";
                return false;
            }
        }
        else
            while (i < line_.size() && line_[i] != ' ' && line_[i] != '\t' && line_[i] != '\r')
                word += line_[i++];
        // A quoted word is kept even when empty, so "" counts as an argument. The closing quote
        // ends the word at once: "a"b gives the two words a and b.
        words_.push_back(std::move(word));
    }
    return true;
}

// "X,Y" in design units, or else a path.
ScriptTarget TargetOf(const std::string& word_)
{
    ScriptTarget target;
    // The split is at the first comma and both halves must be numbers: "3,-4" is the point x 3, y
    // -4, while "1,2,3" and "list,3" are paths.
    const size_t comma = word_.find(',');
    double x = 0, y = 0;
    if (comma != std::string::npos && ParseNumber(std::string_view(word_).substr(0, comma), x) &&
        ParseNumber(std::string_view(word_).substr(comma + 1), y))
    {
        target.x = static_cast<float>(x);
        target.y = static_cast<float>(y);
    }
    else
        target.path = word_;
    return target;
}

// Fills the step from its words; false with error_ when they do not fit the step.
bool ReadStep(ScriptStep& step_, std::string& error_)
{
    auto& w = step_.words;
    auto number = [&](size_t index_, const char* what_, bool positive_)
    {
        if (!ParseNumber(w[index_], step_.number) || step_.number < 0 || (positive_ && step_.number == 0))
        {
            error_ = std::string(what_) + " must be a " + (positive_ ? "positive" : "non-negative") +
                     " number, not \"" + w[index_] + "\"";
            return false;
        }
        return true;
    };
    // Without the word the default of 30 seconds stays, so "wait-shown PATH" and "wait-shown PATH
    // 30" give the same time-out.
    auto timeout = [&](size_t index_)
    {
        step_.timeout = PlayScript::DEFAULT_TIMEOUT;
        if (index_ >= w.size())
            return true;
        if (!ParseNumber(w[index_], step_.timeout) || step_.timeout <= 0)
        {
            error_ = "the time-out must be a positive number of seconds, not \"" + w[index_] + "\"";
            return false;
        }
        return true;
    };
    // A point as two numbers at `index_`, or a path there; the index after it.
    auto pointOrPath = [&](size_t index_, size_t& next_)
    {
        double x = 0, y = 0;
        // Two numbers in a row win over a path: "hold 10 20 1.5" is the point 10, 20 with next_ 2,
        // while "hold PATH 1.5" takes the other branch with next_ 1. The caller must compare next_
        // with the word count, as words may be left over or missing.
        if (index_ + 1 < w.size() && ParseNumber(w[index_], x) && ParseNumber(w[index_ + 1], y))
        {
            step_.from = {"", static_cast<float>(x), static_cast<float>(y)};
            next_ = index_ + 2;
        }
        else
        {
            step_.from = TargetOf(w[index_]);
            next_ = index_ + 1;
        }
    };

    size_t next = 0;
    switch (step_.op)
    {
    case ScriptOp::TAP:
        pointOrPath(0, next);
        if (next != w.size())
        {
            error_ = "tap takes X Y or one path";
            return false;
        }
        return true;
    case ScriptOp::HOLD:
        pointOrPath(0, next);
        // Exactly one word must be left for the seconds. "hold 10 20" is read as a point, leaves
        // none and is refused.
        if (next + 1 != w.size())
        {
            error_ = "hold takes X Y SECONDS or PATH SECONDS";
            return false;
        }
        return number(next, "the hold", true);
    case ScriptOp::DRAG:
        step_.from = TargetOf(w[0]);
        step_.to = TargetOf(w[1]);
        // Set first, as the frame count is optional; a third word overwrites it.
        step_.number = PlayScript::DEFAULT_DRAG_FRAMES;
        return w.size() < 3 || number(2, "the drag's frame count", true);
    case ScriptOp::WAIT:
        return number(0, "the frame count", true);
    case ScriptOp::WAIT_TIME:
        return number(0, "the wait", true);
    case ScriptOp::WAIT_SHOWN:
    case ScriptOp::WAIT_HIDDEN:
    case ScriptOp::WAIT_LAYER:
        return timeout(1);
    case ScriptOp::WAIT_TEXT:
    case ScriptOp::WAIT_RECORD:
        return timeout(2);
    case ScriptOp::WAIT_QUIT:
        return timeout(0);
    case ScriptOp::EXPECT_LAYER:
        if (w.size() == 2 && w[1] != "shown" && w[1] != "hidden")
        {
            error_ = "expect-layer takes \"shown\" or \"hidden\", not \"" + w[1] + "\"";
            return false;
        }
        return true;
    case ScriptOp::EXPECT_QUEST:
        return number(0, "the quest id", true);
    case ScriptOp::REPEAT:
        if (w[1] != "until")
        {
            error_ = "repeat reads \"repeat N until LAYER\"";
            return false;
        }
        return number(0, "the number of passes", true);
    default:
        return true;
    }
}

} // namespace

std::optional<PlayScript> PlayScript::Parse(const std::string& text_, const std::string& fileName_,
                                            std::string& error_)
{
    PlayScript script;
    script.fileName = fileName_;
    std::istringstream in(text_);
    std::string line;
    std::vector<size_t> open; // the repeats not ended yet
    int number = 1;
    // Blank and comment lines make no step but still count, since continue runs ++number, so an
    // error names the line as the file has it.
    for (; std::getline(in, line); ++number)
    {
        auto fail = [&](const std::string& why_)
        {
            error_ = fileName_ + ":" + std::to_string(number) + ": " + why_;
            return std::nullopt;
        };
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, why))
            return fail(why);
        if (words.empty())
            continue;
        const OpInfo* info = nullptr;
        for (const OpInfo& candidate : OPS)
            if (words[0] == candidate.name)
                info = &candidate;
        if (info == nullptr)
            return fail("unknown step \"" + words[0] + "\"");
        ScriptStep step;
        step.op = info->op;
        step.line = number;
        step.timeout = DEFAULT_TIMEOUT; // pointer steps wait so long for their target too
        step.words.assign(words.begin() + 1, words.end());
        if (step.words.size() < info->minWords || step.words.size() > info->maxWords)
            return fail(std::string(info->name) + " takes " + std::to_string(info->minWords) +
                        (info->maxWords == info->minWords ? ""
                         : info->maxWords == 99           ? " or more"
                                                          : " to " + std::to_string(info->maxWords)) +
                        (info->maxWords == 1 ? " argument" : " arguments") + ", not " +
                        std::to_string(step.words.size()));
        if (!ReadStep(step, why))
            return fail(why);
        // if-shown skips by moving the index one step further. Skipping a repeat would run its
        // body and reach an end that nothing has opened; skipping an end would leave the loop
        // while it still counts as running.
        if ((step.op == ScriptOp::REPEAT || step.op == ScriptOp::END) && !script.steps.empty() &&
            script.steps.back().op == ScriptOp::IF_SHOWN)
            return fail("if-shown cannot skip a repeat or its end");
        if (step.op == ScriptOp::REPEAT)
            open.push_back(script.steps.size());
        else if (step.op == ScriptOp::END)
        {
            if (open.empty())
                return fail("end without a repeat");
            // This end is pushed only below, so steps.size() is the index it is about to get. With
            // a repeat at 1 and its end at 3, the repeat's partner is 3 and the end's is 1. The
            // repeat opened last is closed first, which lets repeats nest.
            step.partner = open.back();
            script.steps[open.back()].partner = script.steps.size();
            open.pop_back();
        }
        script.steps.push_back(std::move(step));
    }
    if (!script.steps.empty() && script.steps.back().op == ScriptOp::IF_SHOWN)
    {
        error_ =
            fileName_ + ":" + std::to_string(script.steps.back().line) + ": if-shown needs a step after it";
        return std::nullopt;
    }
    if (!open.empty())
    {
        error_ = fileName_ + ":" + std::to_string(script.steps[open.back()].line) + ": the repeat has no end";
        return std::nullopt;
    }
    return script;
}

// An empty file gives a script without steps, not an error. Binary mode may leave a '\r' at the
// end of a line, which SplitWords treats as a blank.
std::optional<PlayScript> PlayScript::Load(const std::string& path_, std::string& error_)
{
    std::ifstream in(path_, std::ios::binary);
    if (!in)
    {
        error_ = "cannot read the script " + path_;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path_, error_);
}

} // namespace mf
