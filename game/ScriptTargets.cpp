/*
 * Answers a play script's questions about the running game by walking the live object tree and by
 * reading the game's managers. Paths are split into name parts and matched by FindShown, on which
 * the tap, touch, label and dump queries all rest, so hidden objects or those about to be
 * destroyed don't count for any of them. Points go through the design space of a UI root before
 * they become screen pixels. Functions that can fail return an empty optional, mostly with the
 * reason in error_, and nothing found here is kept between calls, since a scene load may replace
 * it.
 */
#include "game/ScriptTargets.h"

#include "app/EnumFormat.h"
#include "app/OptionManager.h"
#include "app/ScreenHooks.h"
#include "battle/BattleLocalUser.h"
#include "battle/CardGroupData.h"
#include "battle/GameManager.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "quest/QuestData.h"
#include "quest/QuestManager.h"
#include "toolkit/Label.h"
#include "toolkit/UIInput.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"
#include "ui/UIManager.h"
#include "user/UserCardInventory.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"
#include "user/UserMission.h"
#include "user/UserMoney.h"

#include <boost/describe/enum_from_string.hpp>
#include <cstdio>
#include <functional>
#include <string_view>

namespace mf::script
{

namespace
{

// Splits at each slash and drops empty parts, so "/Lobby//ButtonShop" gives Lobby and ButtonShop,
// and "/" gives no part at all. The parts are views into the caller's string, which must outlive
// them.
std::vector<std::string_view> Parts(std::string_view path_)
{
    std::vector<std::string_view> parts;
    while (!path_.empty())
    {
        const size_t slash = path_.find('/');
        if (slash != 0)
            parts.push_back(path_.substr(0, slash));
        // Leaving here is what ends the loop after the last part: npos + 1 wraps to 0, so the line
        // below would remove nothing and the same part would be added forever.
        if (slash == std::string_view::npos)
            break;
        path_.remove_prefix(slash + 1);
    }
    return parts;
}

// The object's ancestors hold the parts before the last, in order (the nearest match each time).
bool AncestorsMatch(const engine::Object& object_, const std::vector<std::string_view>& parts_)
{
    // parts_ must not be empty, or the subtraction wraps; FindShown sees to that. For "A/B/C" want
    // starts at 2, so the climb looks for B first and then for an A above it. Other ancestors may
    // lie between. Taking the nearest match loses nothing, as it leaves the most ancestors for the
    // parts still wanted.
    size_t want = parts_.size() - 1;
    for (const engine::Object* up = object_.parent(); up != nullptr && want > 0; up = up->parent())
        if (up->name() == parts_[want - 1])
            --want;
    return want == 0;
}

// An object is tested before its children, and a child's whole subtree before the next sibling, so
// of several matches the first in tree order wins, not the one nearest to the root.
engine::Object* FindBelow(engine::Object& object_, const std::vector<std::string_view>& parts_)
{
    // This cuts off the whole subtree: nothing below a hidden or dying object can be found.
    if (!object_.activeInHierarchy() || object_.isDestroyRequested())
        return nullptr;
    if (object_.name() == parts_.back() && AncestorsMatch(object_, parts_))
        return &object_;
    for (size_t i = 0; i < object_.childCount(); ++i)
        if (engine::Object* found = FindBelow(*object_.GetChild(i), parts_))
            return found;
    return nullptr;
}

std::string YesNo(bool on_)
{
    return on_ ? "true" : "false";
}

// The climb starts at the object itself, so an object that carries the UIRoot is its own answer.
toolkit::UIRoot* RootAbove(const engine::Object& object_)
{
    for (const engine::Object* up = &object_; up != nullptr; up = up->parent())
        if (auto* root = up->GetComponent<toolkit::UIRoot>())
            return root;
    return nullptr;
}

// The UI manager's root comes first; without one, the first registered root serves. Null when
// there is neither, which callers must check.
toolkit::UIRoot* SceneRoot()
{
    if (toolkit::UIRoot* root = UIManager::instance().uiRoot())
        return root;
    const auto roots = toolkit::UIRoot::Roots();
    return roots.empty() ? nullptr : roots.front();
}

// Writes one line for the object and then its children two spaces deeper, for example "  Title
// "Shop" @0,200" at depth 1. It prunes by the same test as FindBelow, so every object listed is
// one a path can reach.
void DumpBelow(const engine::Object& object_, int depth_, std::string& out_)
{
    if (!object_.activeInHierarchy() || object_.isDestroyRequested())
        return;
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
    out_ += object_.name();
    if (const auto* label = object_.GetComponent<toolkit::Label>())
        out_ += " \"" + label->text() + "\"";
    // A widget without a root has no design space to express its centre in, so its line ends
    // without a position.
    if (const auto* widget = object_.GetComponent<toolkit::Widget>(); widget && widget->root())
    {
        const toolkit::Rect rect = widget->LocalRect();
        const engine::Vector3 world = object_.TransformPoint({rect.Center().x, rect.Center().y, 0});
        const engine::Vector3 design = widget->root()->GetObject().InverseTransformPoint(world);
        // These are design coordinates, the same space a target without a path is given in, so a
        // dumped position can serve as a tap point. The cast cuts towards zero: 12.9 becomes 12
        // and -12.9 becomes -12.
        out_ += " @" + std::to_string(static_cast<int>(design.x)) + "," +
                std::to_string(static_cast<int>(design.y));
    }
    out_ += '\n';
    for (size_t i = 0; i < object_.childCount(); ++i)
        DumpBelow(*object_.GetChild(i), depth_ + 1, out_);
}

} // namespace

engine::Object* FindShown(const std::string& path_)
{
    const auto parts = Parts(path_);
    // Besides guarding the engine access, this keeps an empty list from FindBelow, which reads the
    // last part unchecked.
    if (parts.empty() || !engine::Engine::Exists())
        return nullptr;
    const engine::Scene& scene = engine::Engine::Current().GetScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (engine::Object* found = FindBelow(*scene.GetRoot(i), parts))
            return found;
    return nullptr;
}

// Both kinds of target end in DesignToScreen. error_ is written only on failure, so a caller
// should go by the returned optional and not by the text.
std::optional<ScreenPoint> ScreenPointOf(const ScriptTarget& target_, std::string& error_)
{
    // An empty path marks a bare design point. It belongs to no object, so the scene's main root
    // has to place it.
    if (target_.path.empty())
    {
        toolkit::UIRoot* root = SceneRoot();
        if (root == nullptr)
        {
            error_ = "no UI root is there to place the point";
            return std::nullopt;
        }
        const toolkit::Vector2 screen = root->DesignToScreen({target_.x, target_.y});
        return ScreenPoint{screen.x, screen.y};
    }
    engine::Object* object = FindShown(target_.path);
    if (object == nullptr)
    {
        error_ = "\"" + target_.path + "\" is not shown";
        return std::nullopt;
    }
    // The object's own root is used rather than SceneRoot(), because the conversion below depends
    // on the transform of the root the object hangs under.
    toolkit::UIRoot* root = RootAbove(*object);
    if (root == nullptr)
    {
        error_ = "\"" + target_.path + "\" is under no UI root";
        return std::nullopt;
    }
    // The centre of a widget's rectangle need not be the object's origin, so the tap aims at the
    // centre. The origin serves only for objects without a widget.
    engine::Vector3 local = engine::Vector3::Zero();
    if (const auto* widget = object->GetComponent<toolkit::Widget>())
        local = {widget->LocalRect().Center().x, widget->LocalRect().Center().y, 0};
    // The point goes from the object's space to world space, then into the root's space, which is
    // the design space. Scale and offset of the objects in between are thereby taken in.
    const engine::Vector3 design = root->GetObject().InverseTransformPoint(object->TransformPoint(local));
    const toolkit::Vector2 screen = root->DesignToScreen({design.x, design.y});
    return ScreenPoint{screen.x, screen.y};
}

bool TouchReaches(const std::string& path_, ScreenPoint at_)
{
    const engine::Object* target = FindShown(path_);
    toolkit::UIInput& input = toolkit::UIInput::Instance();
    input.InvalidateHits();
    const toolkit::Widget* hit = input.HitTest({at_.x, at_.y});
    // This must come before the test for an empty hit, or an object that isn't shown would count
    // as reached wherever no widget takes touches.
    if (target == nullptr)
        return false;
    if (hit == nullptr)
        return true; // nothing takes touches there: the scene reads the pointer itself
    const engine::Object& touched = hit->GetObject();
    // The hit may be the target, something inside it (the target is a panel and the hit its
    // button), or something around it (the target is a caption and the hit its button). A sibling
    // or an unrelated popup matches none of these and so blocks the touch.
    return &touched == target || touched.IsChildOf(target) || target->IsChildOf(&touched);
}

std::optional<std::string> LabelText(const std::string& path_, std::string& error_)
{
    engine::Object* object = FindShown(path_);
    if (object == nullptr)
    {
        error_ = "\"" + path_ + "\" is not shown";
        return std::nullopt;
    }
    if (const auto* label = object->GetComponentInChildren<toolkit::Label>())
        return label->text();
    error_ = "\"" + path_ + "\" holds no label";
    return std::nullopt;
}

// Looks the name up in a table of fixed names first, then tries the card group pattern. It needs a
// local user but not a login, which is why "user.signed-in" can answer "false".
std::optional<std::string> RecordValue(const std::string& name_, std::string& error_)
{
    const UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr)
    {
        error_ = "there is no player yet";
        return std::nullopt;
    }
    using Reader = std::function<std::string(const UserLocal&)>;
    // Built once, on the first call. The readers take the user as a parameter instead of capturing
    // it, so the table stays valid when the local user changes.
    static const std::pair<const char*, Reader> READERS[] = {
        {"user.nickname",
         [](const UserLocal& u_)
         {
             return u_.nickname();
         }},
        {"user.signed-in",
         [](const UserLocal& u_)
         {
             return YesNo(u_.isLogin());
         }},
        {"money.gold",
         [](const UserLocal& u_)
         {
             return std::to_string(u_.money().gold());
         }},
        {"money.gem",
         [](const UserLocal& u_)
         {
             return std::to_string(u_.money().gem());
         }},
        {"mission.chapter",
         [](const UserLocal& u_)
         {
             return std::to_string(u_.mission().clearChapter());
         }},
        {"mission.stage",
         [](const UserLocal& u_)
         {
             return std::to_string(u_.mission().clearStage());
         }},
        {"mission.wave",
         [](const UserLocal& u_)
         {
             return std::to_string(u_.mission().clearWave());
         }},
        {"mail.count",
         [](const UserLocal& u_)
         {
             return std::to_string(u_.mail().GetMailCount());
         }},
        {"cards.equipped",
         [](const UserLocal& u_)
         {
             // A player without a card inventory counts as having 0 cards equipped, not as an
             // error.
             return std::to_string(u_.cardInventory() ? u_.cardInventory()->GetEquipCardCount() : 0);
         }},
        {"language",
         [](const UserLocal&)
         {
             return OptionManager::instance().languageISOCode();
         }},
    };
    for (const auto& [name, read] : READERS)
        if (name_ == name)
            return read(*user);

    // "group.ID.level", ".pieces", ".equipped", ".owned": one card group.
    int groupID = 0;
    // Room for 15 characters and the terminator, matching %15s below; change both together.
    // "group.12.level" fills groupID with 12 and field with "level", while "group.12" fills only
    // one of the two and falls through to the unknown name error.
    char field[16] = {};
    if (std::sscanf(name_.c_str(), "group.%d.%15s", &groupID, field) == 2 && user->cardInventory() != nullptr)
    {
        const CardGroupData* group = user->cardInventory()->GetCardGroup(groupID);
        if (group == nullptr)
        {
            error_ = "the player has no card group " + std::to_string(groupID);
            return std::nullopt;
        }
        const std::string_view f = field;
        if (f == "level")
            return std::to_string(group->level());
        if (f == "pieces")
            return std::to_string(group->pieceAmount());
        if (f == "equipped")
            return YesNo(group->isEquip());
        if (f == "owned")
            return YesNo(group->isOwned());
    }
    // Reached by unknown names, by group names with an unknown field, and by group names while the
    // player has no card inventory.
    error_ = "no record is called \"" + name_ + "\"";
    return std::nullopt;
}

std::optional<bool> LayerShown(const std::string& name_, std::string& error_)
{
    UILayerType type = UILayerType::NONE;
    // NONE is a member of the enum and would convert, but it names no layer, so it is refused like
    // a misspelling. An empty result thus means a wrong name, and false means a real layer that is
    // hidden.
    if (!boost::describe::enum_from_string(name_.c_str(), type) || type == UILayerType::NONE)
    {
        error_ = "no layer is called \"" + name_ + "\"";
        return std::nullopt;
    }
    return UIManager::instance().IsActiveLayer(type);
}

std::optional<std::string> QuestState(int id_, std::string& describe_)
{
    QuestData* quest = QuestManager::instance().GetQuest(id_);
    if (quest == nullptr)
        return std::nullopt;
    // Reads for example "Win battles" (1/3), with the current count before the goal. For an
    // unknown quest describe_ stays as the caller left it.
    describe_ = "\"" + quest->GetDescription() + "\" (" + std::to_string(quest->currentCount) + "/" +
                std::to_string(quest->GetGoalCount()) + ")";
    const char* name = EnumName(quest->stateType);
    // EnumName can give null for a value without a name, and a std::string must not be built from
    // null.
    return std::string(name != nullptr ? name : "?");
}

// What is required grows with the scene: the process-wide hooks always, the player's in the lobby
// and the battle, and the popup and mail refresh only in the lobby. An empty list means that
// everything required is set.
std::vector<std::string> UnwiredHooks()
{
    std::vector<std::string> unset;
    auto need = [&](bool set_, const char* name_)
    {
        if (!set_)
            unset.emplace_back(name_);
    };
    const ScreenHooks& screen = ScreenHooks::instance();
    need(bool(screen.openOneButton), "ScreenHooks.openOneButton");
    need(bool(screen.showWaiting), "ScreenHooks.showWaiting");
    need(bool(screen.hideWaiting), "ScreenHooks.hideWaiting");
    need(bool(screen.setWaitingBlock), "ScreenHooks.setWaitingBlock");
    need(bool(screen.refreshLayerIfActive), "ScreenHooks.refreshLayerIfActive");
    need(bool(screen.openFirstPlayTutorial), "ScreenHooks.openFirstPlayTutorial");
    need(bool(screen.openUrl), "ScreenHooks.openUrl");
    need(bool(screen.quit), "ScreenHooks.quit");
    const OptionManager::Hooks& options = OptionManager::instance().hooks();
    need(bool(options.refreshActiveSound), "OptionManager.refreshActiveSound");
    need(bool(options.refreshAllLayers), "OptionManager.refreshAllLayers");

    // The conditional yields a temporary copy, whose life the const reference extends to the end
    // of the function.
    const std::string& scene =
        engine::Engine::Exists() ? engine::Engine::Current().GetScene().activeSceneName() : std::string();
    // The player's hooks belong to the lobby and the battle; the title has no player yet.
    if (scene == "LobbyScene" || scene == "GameScene")
    {
        if (UserLocal* user = UserManager::instance().localUser(); user && user->isLogin())
            need(bool(user->mail().delegateMailLog), "UserMail.delegateMailLog");
        GameManager& game = GameManager::instance();
        need(game.player() != nullptr, "GameManager.player");
        // A null player or one of another type gives null here. The missing player has just been
        // listed by the line above, so its hooks aren't listed as well.
        if (const auto* player = dynamic_cast<const BattleLocalUser*>(game.player()))
        {
            need(bool(player->gameResultLog), "BattleLocalUser.gameResultLog");
            need(bool(player->waveMissionClear), "BattleLocalUser.waveMissionClear");
        }
    }
    if (scene == "LobbyScene")
    {
        need(GameManager::instance().hasMessagePopup(), "GameManager.messagePopup");
        if (UserLocal* user = UserManager::instance().localUser())
            need(bool(user->mail().delegateRefreshMail), "UserMail.delegateRefreshMail");
    }
    return unset;
}

// The result is empty both when no engine runs and when path_ isn't shown. A found object is
// printed at depth 0, however deep it lies in the tree.
std::string Dump(const std::string& path_)
{
    std::string out;
    if (!engine::Engine::Exists())
        return out;
    if (!path_.empty())
    {
        if (engine::Object* object = FindShown(path_))
            DumpBelow(*object, 0, out);
        return out;
    }
    const engine::Scene& scene = engine::Engine::Current().GetScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        DumpBelow(*scene.GetRoot(i), 0, out);
    return out;
}

} // namespace mf::script
