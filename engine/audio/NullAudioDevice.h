#pragma once
// An audio device that plays nothing but remembers every call, for headless runs and for tests
// that check what the game would have played. Clips are accepted when their file can be read.

#include "engine/platform/AudioDevice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

enum class AudioCallKind : uint8_t
{
    LOAD_CLIP,
    PLAY_MUSIC,
    STOP_MUSIC,
    PLAY_EFFECT,
    PLAY_LOOP_EFFECT,
    STOP_LOOP_EFFECT,
    SET_VOLUME,
    SET_MUSIC_VOLUME,
};

struct AudioCall
{
    AudioCallKind kind = AudioCallKind::LOAD_CLIP;
    std::string clipPath; // empty for calls without a clip (and for a null clip)
    float volume = 1.0f;  // the volume asked for (1 when the call has none)
    bool loop = false;    // music only
};

class NullAudioDevice final : public AudioDevice
{
public:
    std::shared_ptr<AudioClip> LoadClip(const std::string& filePath_) override;
    void PlayMusic(const std::shared_ptr<AudioClip>& clip_, bool loop_) override;
    void StopMusic() override;
    void PlayEffect(const std::shared_ptr<AudioClip>& clip_) override;
    void PlayEffect(const std::shared_ptr<AudioClip>& clip_, float volume_) override;
    void PlayLoopEffect(const std::shared_ptr<AudioClip>& clip_) override;
    void PlayLoopEffect(const std::shared_ptr<AudioClip>& clip_, float volume_) override;
    void StopLoopEffect() override;
    void SetVolume(float volume_) override;
    void SetMusicVolume(float volume_) override;

    const std::vector<AudioCall>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

    // What would be heard now.
    const std::string& MusicPath() const { return _musicPath; } // empty when no music plays
    const std::string& LoopEffectPath() const { return _loopPath; }
    float MasterVolume() const { return _masterVolume; }
    float MusicVolume() const { return _musicVolume; }

private:
    void _Record(AudioCallKind kind_, const std::shared_ptr<AudioClip>& clip_, float volume_ = 1.0f,
                 bool loop_ = false);

    std::vector<AudioCall> _calls;
    std::string _musicPath;
    std::string _loopPath;
    float _masterVolume = 1.0f;
    float _musicVolume = 1.0f;
};

} // namespace engine
