// lobby-deck-shot: renders the deck menu and the level-up popup offscreen, for looking at them (a
// tool, not a test).
//   lobby-deck-shot --resources DIR --out-dir DIR [--size 1280x720] [--language en|ko|ja|es]

#include "app/LocalPrefsManager.h"
#include "app/ResourceManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/Engine.h"
#include "engine/platform/Backend.h"
#include "lobby/UILayerLobbyDeck.h"
#include "lobby/UILayerLobbyDeckPopup.h"
#include "lobby/UILobbyDeckCharacterDetailView.h"
#include "lobby/UILobbyDeckCollectionView.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "toolkit/UIRoot.h"
#include "ui/UIBuilder.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

// Brings up only the managers these two screens use, stages a small card collection, then walks
// the interface through three states and saves a picture of each. The steps depend on one another:
// the popup is opened from the deck's current card, and the last picture from the popup's own
// button.
int main(int argc, char** argv)
{
    using namespace mf;
    std::string resources = "resources";
    std::string outDir = ".";
    std::string language(mf::LanguageISOCode::ENG);
    int width = 1280, height = 720;
    // Arguments are read as flag and value pairs. With argc 4, i = 1 is handled and i = 3 ends the
    // loop, so a last flag without a value is ignored, as is an unknown flag together with its
    // value.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--resources") == 0)
            resources = argv[i + 1];
        else if (std::strcmp(argv[i], "--out-dir") == 0)
            outDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (std::strcmp(argv[i], "--language") == 0)
            language = argv[i + 1];
    }
    // The backend has to be checked here, because the options are moved into the engine right
    // after.
    engine::EngineOptions options = engine::OffscreenEngineOptions(resources, width, height);
    if (!options.backend)
        return 1;
    engine::Engine engine(std::move(options));

    // The process id keeps runs going on at the same time out of each other's settings.
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("mf-lobby-deck-shot-" + std::to_string(::getpid()));
    LocalPrefsManager::instance().OpenStore(prefs.string());
    StringTable::SetLanguageSource([language] { return language; });
    TableManager::instance().Initialize(DirectoryTextSource(resources));
    RegisterUITemplates(engine.GetAssets());
    RegisterLobbyDeckTemplates(engine.GetAssets());
    ResourceManager::instance().Initialize();
    IOProcessManager::instance().Initialize();
    UserManager::instance().Initialize();
    UIManager& ui = UIManager::instance();
    ui.Initialize();

    engine::Object* rootObject = engine::Object::Create("UIRoot");
    auto* root = rootObject->AddComponent<toolkit::UIRoot>();
    toolkit::UIRoot::InstallDrawCallback(engine);
    UIBuilder::Rect(*UIBuilder::Object("Backdrop", rootObject), 4000, 4000, UIColors::SEA);
    ui.Reset(SceneType::LOBBY, root, root, root);
    ui.AddLayer(UILayerLobbyDeck::Create(rootObject), false);
    ui.AddLayer(UILayerLobbyDeckPopup::Create(rootObject), false);

    // A few characters owned and equipped, and pieces for a level-up on the first one.
    UserCardInventory& inventory = *UserManager::instance().localUser()->cardInventory();
    // Groups 1, 3, 4 and 9 end up owned and equipped, 6 and 12 owned but not equipped, so both
    // states appear in the pictures.
    for (int groupID : {1, 3, 4, 9, 6, 12})
    {
        CardGroupData* group = inventory.GetCardGroup(groupID);
        group->OnOwned();
        group->ChangeEquip(groupID != 6 && groupID != 12);
    }
    // Three pieces beyond the cost are added: a level-up that costs 10 adds 13.
    inventory.AddCardPieceAmount(1, inventory.GetCardGroup(1)->GetLevelUpAmount() + 3);

    // The engine runs before each capture so that the change just made is drawn. A failed write is
    // reported and the remaining shots are still tried.
    auto shot = [&](const char* name_)
    {
        engine.Run(20);
        const std::string path = (std::filesystem::path(outDir) / name_).string();
        if (!engine.GetBackend()->SaveScreenshot(path))
            std::fprintf(stderr, "lobby-deck-shot: could not write %s\n", path.c_str());
    };
    ui.ShowLayer(UILayerType::LOBBY_DECK);
    shot("deck.png");
    auto* deck = ui.GetLayerAs<UILayerLobbyDeck>(UILayerType::LOBBY_DECK);
    UILayerLobbyDeckPopup::Open(deck->characterDetailView()->basicCardData());
    shot("deck-popup.png");
    auto* popup = ui.GetLayerAs<UILayerLobbyDeckPopup>(UILayerType::LOBBY_DECK_POPUP);
    // The click is invoked directly instead of through touch input. Without a button the last
    // picture is still taken, with the popup unchanged.
    if (toolkit::Button* button = popup->characterView()->levelUpView()->button())
        button->onClick().Invoke();
    shot("deck-popup-confirm.png");

    ui.DestroyLayer();
    IOProcessManager::instance().UnInitialize();
    UserManager::instance().Reset();
    ResourceManager::instance().UnInitialize();
    LocalPrefsManager::instance().UnInitialize();
    TableManager::instance().UnInitialize();
    // The store is closed before its directory is deleted.
    std::filesystem::remove_all(prefs);
    return 0;
}
