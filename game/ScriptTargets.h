#pragma once
// What an input script points at and reads in the running game: objects by path, their place on
// the screen, label texts, the player's records, layers, quests and the hooks the game must have set.

#include "game/PlayScript.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Object;
}

namespace mf
{

struct ScreenPoint
{
    float x = 0, y = 0;
};

namespace script
{

// The first active object, depth first from the roots, whose name is the path's last part and
// whose ancestors include the other parts in order ("Lobby/ButtonShop" is a ButtonShop anywhere
// below a Lobby). Null when none is shown.
engine::Object* FindShown(const std::string& path_);

// Where a tap on the target lands, in screen pixels: a design point through the scene's UI root,
// an object at the centre of its widget (or its position) through the UI root above it. Empty with
// error_ when the object is not shown or no UI root is there.
std::optional<ScreenPoint> ScreenPointOf(const ScriptTarget& target_, std::string& error_);

// Whether a touch at at_ reaches the object at path_ (or something inside it, or the control it is
// part of), and is not taken by whatever lies over it: a popup, the waiting overlay, a fader. A
// point where no widget takes touches counts as reached: the scene reads the pointer itself there.
bool TouchReaches(const std::string& path_, ScreenPoint at_);

// The text of the label at or below the object; empty with error_ when there is none.
std::optional<std::string> LabelText(const std::string& path_, std::string& error_);

// The player's record value by name ("money.gold", "user.nickname", "mail.count", see
// docs/scripts.md) as text; empty with error_ for an unknown name or when nobody is signed in.
std::optional<std::string> RecordValue(const std::string& name_, std::string& error_);

// Whether the layer (a UILayerType member name) is shown; empty with error_ for an unknown name.
std::optional<bool> LayerShown(const std::string& name_, std::string& error_);

// The quest's state name ("PROGRESS"), with its description in describe_; empty when unknown.
std::optional<std::string> QuestState(int id_, std::string& describe_);

// The process-wide hooks the running game has left unset, by name: none may be, once a scene runs.
std::vector<std::string> UnwiredHooks();

// The active objects below path_ (everything when empty), one a line, indented by depth.
std::string Dump(const std::string& path_);

} // namespace script
} // namespace mf
