// A busy UI frame (the gallery with 500 widgets: input, update, tweens, recycling list, effects and
// the draw list, without the GPU), and the layout of a label whose text changed.

#include "demo/ToolkitGallery.h"
#include "engine/Engine.h"
#include "engine/platform/Backend.h"
#include "toolkit/DrawList.h"
#include "toolkit/Label.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

std::string Resources()
{
    const char* fromEnv = std::getenv("MF_RESOURCES");
    return fromEnv ? fromEnv : MF_BUILD_RESOURCES;
}

std::unique_ptr<engine::Engine> HeadlessEngine()
{
    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::HEADLESS;
    settings.resourceDir = Resources();
    settings.sound = false;
    engine::EngineOptions options;
    options.backend = engine::CreateBackend(settings);
    options.resourceRoot = Resources();
    return std::make_unique<engine::Engine>(std::move(options));
}

void BM_GalleryFrame(benchmark::State& state_)
{
    auto engine = HeadlessEngine();
    mf::GalleryOptions options;
    options.minimumWidgets = static_cast<int>(state_.range(0));
    engine::Object* rootObject = mf::BuildToolkitGallery(options);
    auto* root = rootObject->GetComponent<toolkit::UIRoot>();
    engine->Step();
    size_t quads = 0;
    for (auto _ : state_)
    {
        engine->Step();
        quads = root->BuildDrawList().items().size();
        benchmark::DoNotOptimize(quads);
    }
    state_.counters["widgets"] =
        static_cast<double>(rootObject->GetComponentsInChildren<toolkit::Widget>(true).size());
    state_.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_GalleryFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_LabelLayoutAfterChange(benchmark::State& state_)
{
    auto engine = HeadlessEngine();
    engine::Object* object = engine::Object::Create("Root");
    object->AddComponent<toolkit::UIRoot>();
    engine::Object* labelObject = engine::Object::Create("Label", object);
    auto* label = labelObject->AddComponent<toolkit::Label>();
    label->SetSize(340, 80);
    label->SetFontSize(24);
    // A new number every time, as a timer or a counter changes, so nothing comes from a cache.
    int i = 0;
    for (auto _ : state_)
    {
        label->SetText("[ffd45c]금화 " + std::to_string(100000 + i++) +
                       "[-] · 보석 80 · 남은 시간 · Gold and gems");
        label->EnsureLayout();
        benchmark::DoNotOptimize(label->lineCount());
    }
}
BENCHMARK(BM_LabelLayoutAfterChange)->Unit(benchmark::kMicrosecond);

} // namespace
