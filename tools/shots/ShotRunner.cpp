/*
 * Brings one screen of the table up in one language and turns what is wrong with it into lines of
 * text. RunScreen starts catching errors, sets the language, loads the scene and runs the set-up,
 * and then reads the logs, layers, labels and frame. UnlistedLayers goes the other way, from the
 * layers the UI manager holds back to the table. Both ask the one UIManager instance, so their
 * answers concern the scene that is current at that moment.
 */
#include "ShotRunner.h"

#include "ShotChecks.h"
#include "ShotWorld.h"
#include "app/LogFile.h"
#include "engine/core/Log.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

namespace mf::shots
{

namespace
{

// A value without a described enumerator gives "?", so a finding can still be formatted for it.
const char* LayerName(UILayerType type_)
{
    return boost::describe::enum_to_string(type_, "?");
}

// Collects the engine's errors while it lives; the others still go to stderr.
class EngineErrors
{
public:
    EngineErrors()
    {
        // The sink is shared by the whole program and holds this object's address, so the
        // destructor must take it out before the list dies, and a copy would not be the one
        // receiving errors. The destructor sets nullptr, not the sink found here, so two of these
        // must not overlap.
        engine::Log::SetSink(
            [this](engine::LogLevel level_, const std::string& text_)
            {
                if (level_ == engine::LogLevel::ERROR)
                    errors.push_back(text_);
                else
                    std::fprintf(stderr, "%s\n", text_.c_str());
            });
    }
    ~EngineErrors() { engine::Log::SetSink(nullptr); }
    EngineErrors(const EngineErrors&) = delete;
    EngineErrors& operator=(const EngineErrors&) = delete;

    std::vector<std::string> errors;
};

} // namespace

const std::vector<std::string>& ShotLanguages()
{
    static const std::vector<std::string> languages{"ko", "en", "ja", "es"};
    return languages;
}

std::vector<std::string> RunScreen(ShotWorld& world_, const ShotScreen& screen_, std::string_view language_,
                                   const std::string& pngPath_)
{
    std::vector<std::string> findings;
    const std::string where =
        fmt::format("{} [{} {}x{}]", screen_.name, language_, world_.width(), world_.height());
    auto add = [&](const std::string& what_)
    {
        findings.push_back(where + ": " + what_);
    };

    // The world is reused from screen to screen, so the old log is cleared first. Catching starts
    // before the language change and the load, so that errors from those steps count for this
    // screen.
    EngineErrors engineErrors;
    LogFile::ClearLog();
    world_.SetLanguage(language_);
    if (!world_.Enter(screen_.scene))
    {
        add("the scene " + screen_.scene + " did not start");
        return findings;
    }
    if (screen_.setup)
        screen_.setup(world_);

    for (const LogFile::LogData& error : LogFile::GetErrorLogList())
        add("error logged: " + error.message);
    for (const std::string& error : engineErrors.errors)
        add("engine error logged: " + error);
    // This asks whether the scene registered the layer, not whether it is visible now.
    const std::vector<UILayerType> registered = UIManager::instance().LayerTypes();
    for (UILayerType layer : screen_.layers)
        if (std::find(registered.begin(), registered.end(), layer) == registered.end())
            add(fmt::format("the scene has no {} layer", LayerName(layer)));
    for (const std::string& label : CheckLabels())
        add(label);
    if (engine::Backend* backend = world_.engine().GetBackend())
    {
        for (const std::string& frame : CheckFrame(*backend))
            add(frame);
        if (!pngPath_.empty() && !backend->SaveScreenshot(pngPath_))
            add("cannot write " + pngPath_);
    }
    return findings;
}

std::vector<std::string> UnlistedLayers(const std::string& sceneName_)
{
    std::vector<std::string> unlisted;
    for (UILayerType layer : UIManager::instance().LayerTypes())
    {
        // Scene and layer must match in the same entry: a layer listed just under another scene is
        // still reported.
        const bool listed = std::any_of(ShotScreens().begin(), ShotScreens().end(),
                                        [&](const ShotScreen& screen_)
                                        {
                                            return screen_.scene == sceneName_ &&
                                                   std::find(screen_.layers.begin(), screen_.layers.end(),
                                                             layer) != screen_.layers.end();
                                        });
        if (!listed)
            unlisted.push_back(
                fmt::format("{}: the {} layer has no screen in the table", sceneName_, LayerName(layer)));
    }
    return unlisted;
}

} // namespace mf::shots
