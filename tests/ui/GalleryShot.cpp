// ui-gallery-shot: renders the toolkit gallery offscreen and writes a screenshot, for looking at
// the UI at any screen size without the game's start-up.
//   ui-gallery-shot --resources DIR --size 1280x720 --frames 60 --out gallery.png [--no-popup]

#include "engine/Engine.h"
#include "engine/platform/Backend.h"
#include "ui/ToolkitGallery.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::string resources = "resources";
    std::string out = "gallery.png";
    int width = 1280, height = 720, frames = 60;
    mf::GalleryOptions options;
    for (int i = 1; i < argc; ++i)
    {
        // True when a value follows the option. An option that needs a value but comes last falls
        // through to the usage message and exit code 2.
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--resources") == 0 && more)
            resources = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && more)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && more)
            frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--size") == 0 && more)
        {
            // Both numbers must be read: "1280x720" gives 2, while "1280" gives 1 and is refused.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2)
            {
                std::fprintf(stderr, "ui-gallery-shot: --size takes WIDTHxHEIGHT\n");
                return 2;
            }
        }
        else if (std::strcmp(argv[i], "--no-popup") == 0)
            options.openPopup = false;
        else
        {
            std::fprintf(stderr, "usage: ui-gallery-shot --resources DIR --size WxH --frames N --out FILE "
                                 "[--no-popup]\n");
            return 2;
        }
    }
    engine::EngineOptions engineOptions = engine::OffscreenEngineOptions(resources, width, height);
    // Without a backend nothing can be drawn, so this ends with 1, the same code as a failed
    // screenshot; bad arguments give 2.
    if (!engineOptions.backend)
        return 1;
    // The engine comes first, then the gallery is built into it, and only then do frames run.
    engine::Engine engine(std::move(engineOptions));
    mf::BuildToolkitGallery(options);
    // At least one frame is drawn before the screenshot. atoi turns text that is not a number into
    // 0, so "--frames abc" also runs one frame.
    engine.Run(static_cast<uint64_t>(frames > 0 ? frames : 1));
    return engine.GetBackend()->SaveScreenshot(out) ? 0 : 1;
}
