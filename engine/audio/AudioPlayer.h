#pragma once
// An audio player on a scene object: one of the audio device's players (music, one-shot effects
// or the single looping effect) with a clip and a volume. Effects carry one to play their sound
// when they appear; a disabled player plays nothing.

#include "engine/core/Component.h"
#include "engine/platform/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace engine
{

enum class AudioChannel : uint8_t
{
    MUSIC,
    EFFECT,
    LOOP_EFFECT,
};

class AudioPlayer final : public Component
{
public:
    void Start() override;
    void OnDisable() override;

    AudioChannel channel() const { return _channel; }
    void SetChannel(AudioChannel channel_) { _channel = channel_; }
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip_) { _clip = std::move(clip_); }
    float volume() const { return _volume; }
    // Clamped to [0, 1]; the music's volume changes at once, an effect keeps the one it started with.
    void SetVolume(float volume_);
    bool loop() const { return _loop; }
    void SetLoop(bool loop_) { _loop = loop_; }
    // Plays once when the object first runs, after whoever made it could still disable it.
    bool playOnStart() const { return _playOnStart; }
    void SetPlayOnStart(bool on_) { _playOnStart = on_; }

    // The clip on this player's channel; nothing without a clip, a device or while disabled.
    void Play();
    // Another clip over whatever plays (effects), at volume_ times nothing else.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip_, float volume_);
    // Music and the looping effect stop; one-shots play out.
    void Stop();
    bool isPlaying() const { return _playing; }

private:
    static AudioDevice* _Device();

    AudioChannel _channel = AudioChannel::EFFECT;
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
    bool _playOnStart = false;
    bool _playing = false;
};

} // namespace engine
