#pragma once
// Audio players: one looping music track, overlapping one-shot effects and one looping effect.

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class AudioClip
{
public:
    virtual ~AudioClip() = default;
    virtual const std::string& Path() const = 0;
};

class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // Null (with a logged reason) when the file cannot be read or decoded.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& filePath_) = 0;
    virtual void PlayMusic(const std::shared_ptr<AudioClip>& clip_, bool loop_) = 0;
    virtual void StopMusic() = 0;
    virtual void PlayEffect(const std::shared_ptr<AudioClip>& clip_) = 0;
    virtual void PlayLoopEffect(const std::shared_ptr<AudioClip>& clip_) = 0;
    virtual void StopLoopEffect() = 0;
    // 0 silences everything, 1 is full volume.
    virtual void SetVolume(float volume_) = 0;

    // Per-player volumes, each under the master volume above. An effect keeps the volume it was
    // started with; the music's volume changes at once.
    virtual void PlayEffect(const std::shared_ptr<AudioClip>& clip_, float volume_) = 0;
    virtual void PlayLoopEffect(const std::shared_ptr<AudioClip>& clip_, float volume_) = 0;
    virtual void SetMusicVolume(float volume_) = 0;
};

} // namespace engine
