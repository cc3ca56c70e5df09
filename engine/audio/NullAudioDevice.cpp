/*
 * Stands in for a real audio device by appending each request to a call list instead of making
 * sound. Playback and volume calls go through _Record, while LoadClip adds its own entry. Beside
 * the list, the current music path, loop path and volumes are updated, so a caller can inspect
 * either the history or the present state. ClearCalls empties only the history.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace engine
{
namespace
{

class NullClip final : public AudioClip
{
public:
    explicit NullClip(std::string path_) : _path(std::move(path_)) {}
    const std::string& Path() const override { return _path; }

private:
    std::string _path;
};

float Clamp01(float volume_)
{
    return volume_ >= 0.0f ? std::min(volume_, 1.0f) : 0.0f; // NaN too
}

} // namespace

std::shared_ptr<AudioClip> NullAudioDevice::LoadClip(const std::string& filePath_)
{
    // Recorded before the file is checked, so failed loads appear in the list as well.
    _calls.push_back(AudioCall{AudioCallKind::LOAD_CLIP, filePath_});
    if (access(filePath_.c_str(), R_OK) != 0)
    {
        Log::Error("NullAudioDevice: cannot read audio clip {}: {}", filePath_, std::strerror(errno));
        return nullptr;
    }
    return std::make_shared<NullClip>(filePath_);
}

// Stores the clip's path, not the clip, so the list keeps no clip alive. A null clip becomes an
// empty path.
void NullAudioDevice::_Record(AudioCallKind kind_, const std::shared_ptr<AudioClip>& clip_, float volume_,
                              bool loop_)
{
    _calls.push_back(AudioCall{kind_, clip_ != nullptr ? clip_->Path() : std::string(), volume_, loop_});
}

void NullAudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip_, bool loop_)
{
    // The entry carries the music volume as last set, without the master volume multiplied in.
    _Record(AudioCallKind::PLAY_MUSIC, clip_, _musicVolume, loop_);
    _musicPath = clip_ != nullptr ? clip_->Path() : std::string();
}

void NullAudioDevice::StopMusic()
{
    _Record(AudioCallKind::STOP_MUSIC, nullptr);
    _musicPath.clear();
}

void NullAudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip_)
{
    // Forwards without recording, so one request leaves one entry.
    PlayEffect(clip_, 1.0f);
}

void NullAudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip_, float volume_)
{
    _Record(AudioCallKind::PLAY_EFFECT, clip_, Clamp01(volume_));
}

void NullAudioDevice::PlayLoopEffect(const std::shared_ptr<AudioClip>& clip_)
{
    PlayLoopEffect(clip_, 1.0f);
}

void NullAudioDevice::PlayLoopEffect(const std::shared_ptr<AudioClip>& clip_, float volume_)
{
    _Record(AudioCallKind::PLAY_LOOP_EFFECT, clip_, Clamp01(volume_), true);
    _loopPath = clip_ != nullptr ? clip_->Path() : std::string();
}

void NullAudioDevice::StopLoopEffect()
{
    _Record(AudioCallKind::STOP_LOOP_EFFECT, nullptr);
    _loopPath.clear();
}

void NullAudioDevice::SetVolume(float volume_)
{
    // Clamped before it is recorded: a request for 1.5 appears in the list as 1, and NaN as 0.
    _masterVolume = Clamp01(volume_);
    _Record(AudioCallKind::SET_VOLUME, nullptr, _masterVolume);
}

void NullAudioDevice::SetMusicVolume(float volume_)
{
    _musicVolume = Clamp01(volume_);
    _Record(AudioCallKind::SET_MUSIC_VOLUME, nullptr, _musicVolume);
}

} // namespace engine
