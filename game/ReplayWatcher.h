#pragma once
// Watching a replay on screen: the battle of the replay's stage, seed and deck, with its inputs made
// as the player made them. The keys 1, 2 and 4 set the speed; the battle's speed button steps
// through 1x, 2x and 4x. It lives on an object that survives scene loads.

#include "battle/replay/ReplayDeckPlayer.h"
#include "engine/core/Component.h"
#include "formats/BattleReplay.h"
#include "game/replay/ReplayPlayback.h"

#include <optional>
#include <string>

namespace mf
{

class ReplayWatcher final : public engine::Component
{
public:
    // The replay in the file, when it is one this game can play (its version); nothing with error_.
    static std::optional<formats::BattleReplay> Load(const std::string& path_, std::string& error_);
    // Sets up the battle and starts watching on a new object kept across scenes. The replay store
    // closes: the watched battle is no battle of the player's.
    static ReplayWatcher* Start(formats::BattleReplay replay_, int speed_);

    void Update() override;

    int speed() const { return _speed; }
    void SetSpeed(int speed_);
    // The program's exit status once the frame loop stopped: 0 when the battle was played as recorded.
    int Finish() const;
    const std::string& failure() const { return _failure; }

private:
    std::optional<ReplayPlayback> _playback;
    std::optional<ReplayDeckPlayer> _player;
    int _speed = 1;
    std::optional<bool> _buttonState;
    bool _reported = false;
    std::string _failure;
};

} // namespace mf
