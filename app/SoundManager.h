#pragma once
// The game's audio: music, one-shot effects and one looping effect, each on its own player that
// lives for the whole run. Sounds are picked by sound id from the sound table; effect clips are
// loaded once at start-up, music when it is played. The sound option switches everything on or
// off by volume.

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Handle.h"
#include "engine/platform/AudioDevice.h"

#include <map>
#include <memory>

namespace engine
{
class Assets;
}

namespace mf
{

class SoundManager
{
public:
    static SoundManager& instance();

    // The object template behind the audio object resource: one object with an audio player.
    static void RegisterTemplates(engine::Assets& assets_);

    void Initialize();
    void UnInitialize();

    void PlayBgmSound(int id_);
    void StopBGM();
    void PlaySound(int soundID_);
    void PlayLoopSound(int soundID_);
    void StopLoopSound();
    void SetVolumeSFX(float volume_);
    void SetVolumeBGM(float volume_);
    // Applies the player's sound option.
    void RefreshActiveSound();

    float sfxVolume() const { return _sfxVolume; }
    float bgmVolume() const { return _bgmVolume; }
    bool HasClip(int soundID_) const { return _sfxAudioClipDic.contains(soundID_); }
    engine::AudioPlayer* bgmPlayer() const { return _bgmPlayer.Get(); }
    engine::AudioPlayer* sfxPlayer() const { return _sfxPlayer.Get(); }
    engine::AudioPlayer* loopSfxPlayer() const { return _loopSfxPlayer.Get(); }

private:
    SoundManager() = default;
    static engine::AudioPlayer* _MakePlayer(const char* name_, engine::AudioChannel channel_);
    // The row's table volume, or 1 without a row.
    static float _RowVolume(int soundID_);

    std::map<int, std::shared_ptr<engine::AudioClip>> _sfxAudioClipDic;
    engine::Handle<engine::AudioPlayer> _bgmPlayer;
    engine::Handle<engine::AudioPlayer> _sfxPlayer;
    engine::Handle<engine::AudioPlayer> _loopSfxPlayer;
    float _sfxVolume = 1;
    float _bgmVolume = 1;
};

} // namespace mf
