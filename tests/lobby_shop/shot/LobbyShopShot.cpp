// lobby-shop-shot: renders the shop menu, the buy popup and the mail menu offscreen, for looking at
// them (a tool, not a test).
//   lobby-shop-shot --resources DIR --out-dir DIR [--size 1280x720] [--language en|ko|ja|es]

#include "app/LocalPrefsManager.h"
#include "app/ResourceManager.h"
#include "engine/Engine.h"
#include "engine/platform/Backend.h"
#include "lobby/UILayerLobbyMail.h"
#include "lobby/UILayerLobbyShop.h"
#include "lobby/UILayerLobbyShopPopup.h"
#include "lobby/UILobbyShopCollectionView.h"
#include "shop/ShopManager.h"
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

// Starts the managers the three menus need, fills a user with a purchase and some mail, then moves
// from menu to menu and saves a picture at each stop. The same layers and button events are used
// as in play.
int main(int argc, char** argv)
{
    using namespace mf;
    std::string resources = "resources";
    std::string outDir = ".";
    // The size option overwrites these through sscanf, which stores only what it could read: "800"
    // sets the width and leaves the height at 720.
    int width = 1280, height = 720;
    std::string language(LanguageISOCode::ENG);
    // Options are read as pairs. The bound i + 1 < argc leaves out a last flag that has no value,
    // and an unknown flag is passed over together with the word after it.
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
    engine::EngineOptions options = engine::OffscreenEngineOptions(resources, width, height);
    // Nothing can be drawn without a backend. No manager has been started yet, so there is nothing
    // to undo.
    if (!options.backend)
        return 1;
    engine::Engine engine(std::move(options));

    // The process id keeps runs at the same time apart, and the temporary folder keeps the tool
    // off the preferences of an installed game.
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("mf-lobby-shop-shot-" + std::to_string(::getpid()));
    LocalPrefsManager::instance().OpenStore(prefs.string());
    // Captures a copy of the language, so the source does not depend on this function's local
    // variable.
    StringTable::SetLanguageSource([language] { return language; });
    TableManager::instance().Initialize(DirectoryTextSource(resources));
    RegisterUITemplates(engine.GetAssets());
    RegisterLobbyShopTemplates(engine.GetAssets());
    ResourceManager::instance().Initialize();
    IOProcessManager::instance().Initialize();
    UserManager::instance().Initialize();
    ShopManager::instance().Initialize();
    UIManager& ui = UIManager::instance();
    ui.Initialize();

    engine::Object* rootObject = engine::Object::Create("UIRoot");
    auto* root = rootObject->AddComponent<toolkit::UIRoot>();
    toolkit::UIRoot::InstallDrawCallback(engine);
    UIBuilder::Rect(*UIBuilder::Object("Backdrop", rootObject), 4000, 4000, UIColors::SEA);
    ui.Reset(SceneType::LOBBY, root, root, root);
    ui.AddLayer(UILayerLobbyShop::Create(rootObject), false);
    ui.AddLayer(UILayerLobbyShopPopup::Create(rootObject), false);
    ui.AddLayer(UILayerLobbyMail::Create(rootObject), false);

    UserLocal& user = *UserManager::instance().localUser();
    // Called on the item directly, without the popup or its confirmation, before the first picture
    // is taken.
    ShopManager::instance().GetShopData(1001)->OnPurchase();
    user.mail().Add(UserMail::Data(2006, 2));
    user.mail().Add(UserMail::Data(1009, 1));
    user.mail().Add(UserMail::Data(4006, 1));

    // Runs 20 frames first, so the change just made to the menus has been processed and drawn. A
    // picture that cannot be written is reported and the run goes on, so the others are still
    // made.
    auto shot = [&](const char* name_)
    {
        engine.Run(20);
        const std::string path = (std::filesystem::path(outDir) / name_).string();
        if (!engine.GetBackend()->SaveScreenshot(path))
            std::fprintf(stderr, "lobby-shop-shot: could not write %s\n", path.c_str());
    };
    ui.ShowLayer(UILayerType::LOBBY_SHOP);
    shot("shop-packages.png");
    auto* shop = ui.GetLayerAs<UILayerLobbyShop>(UILayerType::LOBBY_SHOP);
    shop->collectionView()->tabViews()[2]->button()->onClick().Invoke();
    shot("shop-pieces.png");
    UILayerLobbyShopPopup::Open(ShopManager::instance().GetShopData(1002));
    shot("shop-popup-rewards.png");
    // The popup is closed between the two items, so each picture starts from a fresh opening.
    UILayerLobbyShopPopup::Close();
    UILayerLobbyShopPopup::Open(ShopManager::instance().GetShopData(1101));
    shot("shop-popup-box.png");
    UILayerLobbyShopPopup::Close();
    ui.HideLayer(UILayerType::LOBBY_SHOP);
    ui.ShowLayer(UILayerType::LOBBY_MAIL);
    shot("mail.png");

    // The layers are destroyed while the managers behind them still exist, and the tables, which
    // were loaded before the managers, are released after them. The preference folder is deleted
    // once LocalPrefsManager has been shut down.
    ui.DestroyLayer();
    ShopManager::instance().UnInitialize();
    IOProcessManager::instance().UnInitialize();
    UserManager::instance().Reset();
    ResourceManager::instance().UnInitialize();
    LocalPrefsManager::instance().UnInitialize();
    TableManager::instance().UnInitialize();
    std::filesystem::remove_all(prefs);
    return 0;
}
