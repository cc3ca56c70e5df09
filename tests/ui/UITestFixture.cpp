#include "UITestFixture.h"

#include "app/FxManager.h"
#include "app/LogFile.h"
#include "app/OptionManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/platform/HeadlessBackend.h"
#include "tables/ResourceTables.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "toolkit/UIInput.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"

#include <fstream>

namespace mf::test
{

void UITest::SetUp()
{
    LogFile::ClearLog();
    _resources = std::filesystem::temp_directory_path() /
                 ("mf-ui-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_resources);
    std::filesystem::create_directories(_resources);

    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::HEADLESS;
    settings.resourceDir = _resources.string();
    settings.sound = false;
    engine::EngineOptions options;
    options.backend = engine::CreateBackend(settings);
    options.resourceRoot = _resources.string();
    _engine = std::make_unique<engine::Engine>(std::move(options));
    toolkit::UIInput::Instance().Reset();

    TableManager::instance().Initialize(DirectoryTextSource(MF_CONTENT_DIR));
    // Stand-in clips: the null device accepts any file it can read.
    if (const ResourceTable* resources = TableManager::instance().resourceTable())
        for (const auto& [id, row] : resources->GetInfoEnumerator())
            if (row->path().starts_with("Sounds/"))
            {
                const auto file = _resources / (row->path() + ".wav");
                std::filesystem::create_directories(file.parent_path());
                std::ofstream(file) << "RIFF";
            }
    RegisterUITemplates(_engine->GetAssets());
    ResourceManager::instance().Initialize();
    OptionManager::instance().ChangeActiveSound(true);
    UIManager::instance().Initialize();

    engine::Object* rootObject = engine::Object::Create("UIRoot");
    _root = rootObject->AddComponent<toolkit::UIRoot>();
    _root->SetScreenSize(1280, 720);
}

void UITest::TearDown()
{
    UIManager::instance().DestroyLayer();
    SoundManager::instance().UnInitialize();
    FxManager::instance().Reset();
    FxManager::instance().SetShowFX(true);
    OptionManager::instance().ChangeActiveSound(true);
    // The resource manager holds the engine's asset cache: it goes first.
    ResourceManager::instance().UnInitialize();
    _engine.reset();
    toolkit::UIInput::Instance().Reset();
    TableManager::instance().UnInitialize();
    std::error_code ignored;
    std::filesystem::remove_all(_resources, ignored);
}

engine::NullAudioDevice& UITest::audio()
{
    return static_cast<engine::HeadlessBackend*>(_engine->GetBackend())->NullAudio();
}

void UITest::Frames(int count_)
{
    for (int i = 0; i < count_; ++i)
        _engine->Step();
}

void UITest::TapDesign(float x_, float y_)
{
    const toolkit::Vector2 screen = _root->DesignToScreen({x_, y_});
    const uint64_t next = _engine->GetTime().frameCount() + 1;
    _engine->Script().Tap(next, screen.x, screen.y);
    Frames(4);
}

} // namespace mf::test
