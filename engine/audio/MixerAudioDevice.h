#pragma once
// Sound through SDL_mixer: music streamed from its file and looped, one-shot effects on free
// channels (they overlap), and one looping effect on a channel of its own.

#include "engine/platform/AudioDevice.h"

#include <array>
#include <memory>
#include <string>

namespace engine
{

class MixerAudioDevice final : public AudioDevice
{
public:
    // Opens the audio device with a buffer of chunkSamples_ samples (a closing device waits for the
    // buffer in flight); null with the reason in error_ when there is none.
    static std::unique_ptr<MixerAudioDevice> Open(int chunkSamples_, std::string& error_);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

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

    static constexpr int CHANNELS = 16; // channel 0 is the loop's, the rest take effects
    static constexpr int LOOP_CHANNEL = 0;

private:
    MixerAudioDevice() = default;
    void _ApplyChannelVolume(int channel_);
    void _ApplyMusicVolume();

    float _masterVolume = 1.0f;
    float _musicVolume = 1.0f;
    std::array<float, CHANNELS> _channelVolume{};
    // The music clip must stay alive while the mixer streams it.
    std::shared_ptr<AudioClip> _music;
    std::shared_ptr<AudioClip> _loop;
    std::array<std::shared_ptr<AudioClip>, CHANNELS> _playing;
};

} // namespace engine
