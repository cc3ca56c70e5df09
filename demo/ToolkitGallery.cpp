#include "demo/ToolkitGallery.h"

#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "demo/GallerySections.h"
#include "engine/Engine.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/UIRoot.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"

namespace mf
{

namespace
{

constexpr const char* SCENE_NAME = "ToolkitGallery";

// Whether the gallery started the resources and tables itself (no application root is running).
bool g_ownsManagers = false;

// Leaves the UI registry empty when the gallery goes, as every scene does, and stops what it started.
class GalleryLifetime final : public engine::Component
{
public:
    void OnDestroy() override
    {
        UIManager::instance().DestroyLayer();
        if (!g_ownsManagers)
            return;
        g_ownsManagers = false;
        TableManager::instance().UnInitialize();
        ResourceManager::instance().UnInitialize();
    }
};

// The gallery also runs without the application root: it starts what it needs itself.
void PrepareManagers()
{
    engine::Engine& engine = engine::Engine::Current();
    RegisterUITemplates(engine.GetAssets());
    ResourceManager& resources = ResourceManager::instance();
    if (!resources.isInitialize())
    {
        resources.Initialize();
        g_ownsManagers = true;
    }
    // The gallery shows the Korean texts.
    StringTable::SetLanguageSource([]() { return std::string(LanguageISOCode::KOR); });
    TableManager& tables = TableManager::instance();
    if (g_ownsManagers && !tables.resourceTable())
        tables.Initialize(
            [](const std::string& path_) -> std::optional<std::string>
            {
                auto asset = ResourceManager::instance().FindAsset<TextAsset>(path_);
                if (!asset || !asset->text)
                    return std::nullopt;
                return *asset->text;
            });
}

// The overlay layers by their templates, for a resource folder without the tables.
void AddMissingOverlay(UILayerType type_, const char* path_, toolkit::UIRoot& root_)
{
    UIManager& ui = UIManager::instance();
    if (ui.GetLayer(type_))
        return;
    engine::Object* object = engine::Engine::Current().GetAssets().Instantiate(path_, &root_.GetObject());
    if (auto* layer = object ? object->GetComponent<UILayerAbstract>() : nullptr)
        ui.AddLayer(layer, false);
}

} // namespace

engine::Object* BuildToolkitGallery(const GalleryOptions& options_)
{
    PrepareManagers();
    engine::Object* rootObject = engine::Object::Create("GalleryRoot");
    rootObject->AddComponent<GalleryLifetime>();
    auto* root = rootObject->AddComponent<toolkit::UIRoot>();
    toolkit::UIRoot::InstallDrawCallback(engine::Engine::Current());

    UIManager& ui = UIManager::instance();
    ui.Initialize();
    ui.Reset(SceneType::TITLE, root, root, nullptr);
    AddMissingOverlay(UILayerType::BLOCK, "Prefabs/UI/BlockLayer", *root);
    AddMissingOverlay(UILayerType::MESSAGE_POPUP, "Prefabs/UI/MessagePopupLayer", *root);
    AddMissingOverlay(UILayerType::WAITING, "Prefabs/UI/WaitingLayer", *root);
    AddMissingOverlay(UILayerType::SCREEN_FADER, "Prefabs/UI/ScreenFader", *root);

    GallerySections::Build(*rootObject, options_.minimumWidgets);

    if (options_.openPopup)
    {
        UILayerMessagePopup::OpenTwoButton("저장된 진행 상황을 찾았습니다.\n이어서 플레이하시겠습니까?",
                                           nullptr, nullptr);
        // A lighter veil than in the game, so the gallery stays readable behind the popup.
        if (UILayerAbstract* popup = ui.GetLayer(UILayerType::MESSAGE_POPUP))
            if (engine::Object* dim = popup->GetObject().FindChild("Dim"))
                if (auto* veil = dim->GetComponent<toolkit::Widget>())
                    veil->SetAlpha(0.45f);
    }
    return rootObject;
}

void RegisterToolkitGalleryScene(engine::Scene& scene_)
{
    scene_.loader().Register(SCENE_NAME, [](engine::Scene&) { BuildToolkitGallery(); });
}

} // namespace mf
