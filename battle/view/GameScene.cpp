/*
 * Builds the battle screen and carries the rules' calls onto its UI layers, sounds and effects.
 * Build makes the three UI roots and the game layer at once; Start then runs a routine that sets
 * up the managers, creates the remaining layers, hands them to UIManager and only then begins the
 * battle. Until that point _isStarted is false and the frame calls pass nothing on. The screen
 * methods that use a layer directly first check that it exists. OnDestroy ends the battle and
 * takes the scene's own pointers back from the game manager.
 */
#include "battle/view/GameScene.h"

#include "app/ApplicationManager.h"
#include "app/FxManager.h"
#include "app/LogManager.h"
#include "app/ReplayStore.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "app/StaticWaits.h"
#include "app/TimeScaleManager.h"
#include "battle/AvatarUnit.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TileView.h"
#include "battle/view/UILayerGame.h"
#include "battle/view/UILayerGameResult.h"
#include "battle/view/UILayerGameUI.h"
#include "battle/view/UILayerGameUITop.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "server/BattlePlayerHooks.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"
#include "toolkit/Tweens.h"
#include "toolkit/UIRoot.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerScreenFader.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"

namespace mf
{

namespace
{
// Each root sits on an object of its own below parent_, so the three that Build makes can be
// sorted apart, as 0, 1 and 2.
toolkit::UIRoot* MakeRoot(const char* name_, engine::Object* parent_, int sortOrder_)
{
    engine::Object* object = engine::Object::Create(name_, parent_);
    auto* root = object->AddComponent<toolkit::UIRoot>();
    root->SetSortOrder(sortOrder_);
    return root;
}
} // namespace

// Returns null when the scene's object cannot be created. The game layer is made here, so
// gameLayer() is set as soon as Build returns; the other four layers stay null until the start
// routine has created them.
GameScene* GameScene::Build()
{
    engine::Object* object = engine::Object::Create("GameScene");
    if (object == nullptr)
        return nullptr;
    auto* scene = object->AddComponent<GameScene>();
    scene->_gameRoot = MakeRoot("GameRoot", object, 0);
    scene->_uiRoot = MakeRoot("UIRoot", object, 1);
    scene->_uiTopRoot = MakeRoot("UITopRoot", object, 2);
    scene->_gameLayer = UILayerGame::Create(&scene->_gameRoot->GetObject());
    // The layer gets the address of the scene's own field, so it may use it only while the scene
    // lives.
    scene->_gameLayer->SetField(&scene->_field);
    scene->_gameLayer->SetDrawn(!_isUnseen);
    if (engine::Engine::Exists())
        toolkit::UIRoot::InstallDrawCallback(engine::Engine::Current());
    return scene;
}

void GameScene::Start()
{
    StartRoutine(_StartRoutine());
}

// Picks the stage in this order: a game logic already set in the manager wins and nothing is done;
// then the start stage; then scenario stage (1, 1). A start stage the table does not know is
// logged and falls back to (1, 1) too.
void GameScene::_CreateGameLogic()
{
    GameManager& game = GameManager::instance();
    if (game.gameLogic() != nullptr)
        return;
    const WorldMapTable* table = TableManager::instance().worldMapTable();
    const WorldMapTableInfo* stage = nullptr;
    if (_startStage && table != nullptr)
    {
        stage = table->GetInfo(*_startStage);
        if (stage == nullptr)
            LogManager::LogError("GameScene::_CreateGameLogic worldMapInfo is null. worldMapID : {0}",
                                 *_startStage);
    }
    // Without a chosen stage the battle is the first one.
    if (stage == nullptr && table != nullptr)
        stage = table->GetScenarioInfo(1, 1);
    // Without a stage there is no mode to create a logic for, so the manager's game logic stays
    // null and the rest of the start goes on without it.
    if (stage == nullptr)
        return;
    game.SetGameLogic(game.CreateGameLogic(stage->modeType()));
    if (game.gameLogic() != nullptr)
        game.gameLogic()->SetWorldMapInfo(stage);
}

engine::Routine GameScene::_StartRoutine()
{
    // The wait comes before any manager is touched. Update and LateUpdate may already be called
    // meanwhile, and _isStarted keeps them idle.
    if (ApplicationManager::Exists() && !ApplicationManager::instance()->isInitialize)
    {
        co_await StaticWaits::waitForEndOfFrame;
    }
    _CreateGameLogic();
    GameManager& game = GameManager::instance();
    game.SetScreen(this);
    SceneManager::instance().SetScene(this);
    // A player set by someone else is kept. Otherwise the scene lends its own _localUser, and
    // _ownsPlayer records that OnDestroy has to take it back.
    if (game.player() == nullptr)
    {
        ConnectBattlePlayer(_localUser);
        game.SetPlayer(&_localUser);
        _ownsPlayer = true;
    }
    TimeScaleManager::instance().Reset(true);
    if (engine::Engine::Exists())
        RegisterUITemplates(engine::Engine::Current().GetAssets());
    UIManager& ui = UIManager::instance();
    // UIManager gets this scene's roots first; the layers are created below and added to it
    // afterwards.
    ui.Reset(SceneType::GAME, _uiRoot, _uiTopRoot, _gameRoot);
    FxManager::instance().Reset();

    engine::Object& uiRootObject = _uiRoot->GetObject();
    _gameUILayer = UILayerGameUI::Create(&uiRootObject);
    if (_gameUILayer != nullptr)
        _gameUILayer->SetDrawn(!_isUnseen);
    _gameFxLayer = UILayerGameFx::Create(&uiRootObject);
    _gameTopUILayer = UILayerGameUITop::Create(&uiRootObject);
    _gameResultLayer = UILayerGameResult::Create(&uiRootObject);
    if (_gameUILayer != nullptr)
        if (UIWaitingCardBoardView* board = _gameUILayer->waitingCardBoardView())
        {
            // The card board knows neither the field nor the game layer; it reaches both through
            // these hooks. They capture the scene, so they may run only while it lives.
            UIWaitingCardBoardView::Hooks hooks;
            hooks.tileAt = [this](const engine::Vector3& world_)
            {
                return _gameLayer != nullptr ? _gameLayer->TileAt(world_) : nullptr;
            };
            hooks.setActiveSpawnTip = [this](bool active_)
            {
                _field.tileSearcher().SetActiveSpawnTip(active_);
            };
            hooks.onSpawn = [this](CardView& card_)
            {
                // No null check is needed: the board that calls this hook was taken from
                // _gameUILayer itself.
                _gameUILayer->OnSpawn(card_);
            };
            hooks.playEffect = [](int fxID_, engine::Object& at_, float seconds_)
            {
                if (!_isUnseen)
                    FxManager::instance().PlayFx(&at_, fxID_, true, seconds_);
            };
            board->SetHooks(std::move(hooks));
        }
    ui.AddLayer(_gameLayer, false);
    ui.AddLayer(_gameUILayer, false);
    ui.AddLayer(_gameTopUILayer, false);
    ui.AddLayer(_gameResultLayer, false);
    ui.AddLayer(_gameFxLayer, true);

    // Set after all layers are added, so the first forwarded frame finds a complete scene, and
    // before BeginGameScene, so that a begun battle is also ended by OnDestroy.
    _isStarted = true;
    game.BeginGameScene(_field);
    SoundManager::instance().PlayBgmSound(BATTLE_BGM_ID);
    UILayerScreenFader::Hide();
}

void GameScene::Update()
{
    if (_isStarted)
        GameManager::instance().UpdateCustom();
}

void GameScene::LateUpdate()
{
    if (_isStarted)
        GameManager::instance().LateUpdateCustom();
}

// Also handles a scene destroyed while its start routine still waits: _isStarted is then false, so
// no battle is ended that never began. The manager's pointers are cleared last, after
// EndGameScene.
void GameScene::OnDestroy()
{
    GameManager& game = GameManager::instance();
    if (_isStarted)
    {
        _isStarted = false;
        game.EndGameScene(_field);
        UIManager::instance().DestroyLayer();
    }
    // Only the scene's own registration is cleared. If another screen has been set in the
    // meantime, it stays. The cast compares the IBattleScreen part of this object, which is the
    // type the manager hands out.
    if (&game.screen() == static_cast<IBattleScreen*>(this))
        game.SetScreen(nullptr);
    // _localUser is a member and dies with the scene, so the manager must not keep its address.
    if (_ownsPlayer)
        game.SetPlayer(nullptr);
}

// One press does one thing: with a message popup open it only closes that popup, and the question
// about the lobby needs another press.
void GameScene::OnBack()
{
    UIManager& ui = UIManager::instance();
    if (ui.IsActiveLayer(UILayerType::MESSAGE_POPUP))
    {
        ui.HideLayer(UILayerType::MESSAGE_POPUP);
        return;
    }
    UILayerMessagePopup::OpenTwoButton(
        StringTable::Get(GO_TO_LOBBY_STRING_ID), [] { SceneManager::instance().LoadScene(SceneType::LOBBY); },
        nullptr);
}

// The result layer is hidden here because ShowResultLayer may have left it up. The top layer is
// not part of this; ActivateTopLayer shows it.
void GameScene::ShowBattleLayers()
{
    UIManager& ui = UIManager::instance();
    ui.ShowLayer(UILayerType::GAME);
    ui.ShowLayer(UILayerType::GAME_UI);
    ui.HideLayer(UILayerType::GAME_RESULT);
}

void GameScene::ShowResultLayer()
{
    // Kept only while the store is open: a watched replay closes it, the tools never open it.
    ReplayStore::instance().Keep(GameManager::instance().lastReplay());
    UIManager::instance().ShowLayer(UILayerType::GAME_RESULT);
}

void GameScene::ActivateTopLayer()
{
    UIManager::instance().ShowLayer(UILayerType::GAME_UI_TOP);
}

void GameScene::RefreshGameLayer()
{
    UIManager::instance().RefreshUILayer(UILayerType::GAME);
}

void GameScene::RefreshGameUI()
{
    UIManager::instance().RefreshUILayer(UILayerType::GAME_UI);
}

bool GameScene::OpenTutorialPopup(std::function<void()> onClosed_)
{
    // Without a popup layer the close action would wait for a later scene's popup: the caller goes
    // on at once instead.
    if (UIManager::instance().GetLayerAs<UILayerTutorialPopup>(UILayerType::TUTORIAL_POPUP) == nullptr)
        return false;
    UILayerTutorialPopup::Open(TutorialViewType::INGAME, std::move(onClosed_));
    return true;
}

void GameScene::OpenMessagePopup(int stringID_)
{
    UILayerMessagePopup::OpenOneButton(StringTable::Get(stringID_), nullptr);
}

void GameScene::ShowGameMessage(std::string_view text_, float duration_, GameMessageBgColorType bgColor_)
{
    if (_gameTopUILayer == nullptr)
        return;
    // A colour other than BLUE or RED becomes NONE.
    const auto color = bgColor_ == GameMessageBgColorType::BLUE  ? UIGameMessageView::BgColorType::BLUE
                       : bgColor_ == GameMessageBgColorType::RED ? UIGameMessageView::BgColorType::RED
                                                                 : UIGameMessageView::BgColorType::NONE;
    _gameTopUILayer->ShowGameMessage(std::string(text_), duration_, color);
}

// Null until the start routine has created the game UI layer, so callers have to check.
IBattleCardBoard* GameScene::cardBoard()
{
    return _gameUILayer != nullptr ? _gameUILayer->waitingCardBoardView() : nullptr;
}

void GameScene::SetBlock(bool isBlock_)
{
    if (_gameUILayer != nullptr)
        _gameUILayer->SetBlock(isBlock_);
}

// The old state is read before the cards are turned, so the caller learns whether they were
// flipped and can restore that later. Without the layer the answer is false.
bool GameScene::ShowAllCardFaces()
{
    if (_gameUILayer == nullptr)
        return false;
    const bool wasFlipped = _gameUILayer->isFlip();
    _gameUILayer->SetFlipCard(false);
    return wasFlipped;
}

void GameScene::ShowAddBuffView(BuffType buffType_, int value_)
{
    if (_gameUILayer != nullptr)
        _gameUILayer->ShowAddBuffView(buffType_, value_);
}

// Marks the goal and the target tiles and lays the arrow between start and goal. The clear only
// forgets the tiles of an earlier preview and leaves their effects on, so HideMovePreview has to
// come before the next preview.
void GameScene::ShowMovePreview(AvatarUnit& /*unit_*/, const TileView* from_, const TileView* to_,
                                const std::vector<TileView*>& targets_)
{
    _previewTiles.clear();
    if (to_ != nullptr)
    {
        auto* goal = const_cast<TileView*>(to_);
        goal->SetTileEffect(TileColorType::GOAL);
        _previewTiles.push_back(goal);
    }
    for (TileView* target : targets_)
    {
        // The goal was marked first, so when it is also among the targets it is no longer NONE and
        // keeps GOAL instead of turning into WAY. It is then listed twice, which only resets it
        // twice.
        if (target->tileEffect() == TileColorType::NONE)
            target->SetTileEffect(TileColorType::WAY);
        _previewTiles.push_back(target);
    }
    MoveArrowView* arrow = _gameLayer != nullptr ? _gameLayer->moveArrow() : nullptr;
    // With start and goal on the same tile there is no direction to point in, so the arrow is left
    // alone.
    if (arrow != nullptr && from_ != nullptr && to_ != nullptr && from_ != to_)
    {
        arrow->GetObject().SetActive(true);
        arrow->SetPos(from_->position(), to_->position(), static_cast<float>(from_->width()) * 0.5f);
    }
}

// Works from _previewTiles and not from the arguments, because the goal need not be among the
// targets.
void GameScene::HideMovePreview(AvatarUnit& /*unit_*/, const std::vector<TileView*>& /*targets_*/)
{
    for (TileView* tile : _previewTiles)
        tile->SetTileEffect(TileColorType::NONE);
    _previewTiles.clear();
    if (MoveArrowView* arrow = _gameLayer != nullptr ? _gameLayer->moveArrow() : nullptr)
        arrow->GetObject().SetActive(false);
}

void GameScene::ShowDamage(int value_, const AvatarUnit& unit_, DamageFontType type_)
{
    if (_gameLayer != nullptr && !_isUnseen)
        _gameLayer->HandleOnDamage(value_, &unit_, type_);
}

// Unit positions are local to the board, which is scaled and shifted, while effects are placed in
// world space. Without a board the local position is returned unchanged.
engine::Vector3 GameScene::_UnitWorldPosition(const AvatarUnit& unit_) const
{
    const engine::Object* board = _gameLayer != nullptr ? _gameLayer->boardRoot() : nullptr;
    return board != nullptr ? board->TransformPoint(unit_.position()) : unit_.position();
}

void GameScene::PlayEffect(int fxID_, const AvatarUnit& unit_)
{
    if (_isUnseen)
        return;
    FxManager::instance().PlayFx(_UnitWorldPosition(unit_), fxID_, true);
}

// Plays the effect at the unit and moves it to its gauge or panel. flightSeconds_ is both the time
// given to the effect and the length of the move, so the two match. An MP target without its
// widget falls back to the buff position.
void GameScene::LaunchEffect(int fxID_, const AvatarUnit& unit_, BattleFxTarget target_, BuffType buffType_,
                             float flightSeconds_)
{
    if (_isUnseen)
        return;
    engine::Object* fx = FxManager::instance().PlayFx(_UnitWorldPosition(unit_), fxID_, true, flightSeconds_);
    if (fx == nullptr || _gameLayer == nullptr)
        return;
    // The effect flies to the MP gauge or to the buff panel of its type.
    engine::Vector3 local =
        target_ == BattleFxTarget::MP && _gameLayer->baseHitMpFxDestinationWidget() != nullptr
            ? _gameLayer->baseHitMpFxDestinationWidget()->localPosition()
            : _gameLayer->GetKillAddBuffLocalPosition(buffType_);
    const engine::Vector3 world = _gameLayer->GetObject().TransformPoint(local);
    // The destination is local to the game layer but the tween moves the effect within its own
    // parent, so the point goes through world space from one to the other.
    const engine::Vector3 to = fx->parent() != nullptr ? fx->parent()->InverseTransformPoint(world) : world;
    auto* move = toolkit::TweenPosition::Begin(*fx, flightSeconds_, to);
    // The flight follows the game's time scale, so it slows down or speeds up with the battle.
    move->SetIgnoreTimeScale(false);
}

void GameScene::ShakeScreen()
{
    if (_isUnseen)
        return;
    UIManager::instance().Shake();
}

void GameScene::PlaySound(int soundID_)
{
    SoundManager::instance().PlaySound(soundID_);
}

void GameScene::PlayLoopSound(int soundID_)
{
    SoundManager::instance().PlayLoopSound(soundID_);
}

void GameScene::StopLoopSound(int /*soundID_*/)
{
    SoundManager::instance().StopLoopSound();
}

// Hands the loader a function that builds the scene under its name; the scene object comes into
// being when the loader runs it.
void RegisterGameScene(engine::Scene& scene_)
{
    scene_.loader().Register(GameScene::SCENE_NAME,
                             [](engine::Scene&)
                             {
                                 // The root comes into being with the first scene, if it has not yet.
                                 if (!ApplicationManager::Exists())
                                     ApplicationManager::instance();
                                 GameScene::Build();
                             });
}

} // namespace mf
