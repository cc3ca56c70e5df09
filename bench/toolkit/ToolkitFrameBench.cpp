// One UI frame of the gallery (update and draw-list build, no GPU) with about 500 widgets, idle
// and while a finger drags its list; and the layout of a label whose text changed, with the game's
// real font.

#include "demo/WidgetGallery.h"
#include "engine/Engine.h"
#include "toolkit/Label.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{

struct Scene
{
    explicit Scene(int rows_)
    {
        engine = std::make_unique<engine::Engine>();
        rootObject = engine::Object::Create("UIRoot");
        root = rootObject->AddComponent<toolkit::UIRoot>();
        root->SetScreenSize(1920, 1080);
        mf::GalleryOptions options;
        options.listRows = rows_;
        gallery = mf::BuildWidgetGallery(*rootObject, options);
        widgets = rootObject->GetComponentsInChildren<toolkit::Widget>().size();
        engine->Step();
        root->BuildDrawList();
    }
    std::unique_ptr<engine::Engine> engine;
    engine::Object* rootObject = nullptr;
    toolkit::UIRoot* root = nullptr;
    mf::WidgetGallery gallery;
    size_t widgets = 0;
};

constexpr int ROWS_FOR_500_WIDGETS = 232; // two widgets a row, plus the rest of the gallery

void BM_GalleryFrame(benchmark::State& state_)
{
    Scene scene(ROWS_FOR_500_WIDGETS);
    size_t quads = 0;
    for (auto _ : state_)
    {
        scene.engine->Step();
        quads = scene.root->BuildDrawList().items().size();
        benchmark::DoNotOptimize(quads);
    }
    state_.counters["widgets"] = static_cast<double>(scene.widgets);
    state_.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMicrosecond);

// A finger on the list, moving every frame: hit tests, drag routing and scrolling on top.
void BM_GalleryFrameDraggingList(benchmark::State& state_)
{
    Scene scene(ROWS_FOR_500_WIDGETS);
    engine::Engine& engine = *scene.engine;
    const toolkit::Vector2 start = scene.root->DesignToScreen({0, -20});
    engine.Script().Press(engine.GetTime().frameCount() + 1, start.x, start.y);
    engine.Step();
    float y = start.y;
    float step = -6;
    for (auto _ : state_)
    {
        y += step;
        if (y < start.y - 300 || y > start.y + 300)
            step = -step;
        engine.Script().Move(engine.GetTime().frameCount() + 1, start.x, y);
        engine.Step();
        benchmark::DoNotOptimize(scene.root->BuildDrawList().items().size());
    }
    state_.counters["widgets"] = static_cast<double>(scene.widgets);
}
BENCHMARK(BM_GalleryFrameDraggingList)->Unit(benchmark::kMicrosecond);

// A label whose text changes (a new number each time): markup, wrapping and rendering the pieces.
void BM_ChangedLabelLayout(benchmark::State& state_)
{
    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::HEADLESS;
    settings.resourceDir = MF_BENCH_RESOURCES;
    settings.sound = false;
    engine::EngineOptions options;
    options.backend = engine::CreateBackend(settings);
    if (!options.backend)
    {
        state_.SkipWithError("no headless back end (is the font built?)");
        return;
    }
    engine::Engine engine(std::move(options));
    auto* root = engine::Object::Create("UIRoot")->AddComponent<toolkit::UIRoot>();
    root->SetScreenSize(1920, 1080);
    auto* label = engine::Object::Create("Label", &root->GetObject())->AddComponent<toolkit::Label>();
    label->SetSize(400, 120);
    label->SetFontSize(26);
    int gold = 1000;
    for (auto _ : state_)
    {
        label->SetText("[ffc440]골드[-] " + std::to_string(++gold) +
                       " · Gold earned in battle, wrapped to fit");
        label->EnsureLayout();
        benchmark::DoNotOptimize(label->lineCount());
    }
}
BENCHMARK(BM_ChangedLabelLayout)->Unit(benchmark::kMicrosecond);

} // namespace
