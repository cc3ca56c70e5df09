/*
 * Plays a component's clip through the engine's audio device, on the channel chosen for it. Play
 * sets _playing for music and the looping effect, and OnDisable reads that flag to decide whether
 * to call Stop. The device is looked up on each call, so no pointer to it is kept here.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine
{

AudioDevice* AudioPlayer::_Device()
{
    return Engine::Exists() ? Engine::Current().GetAudio() : nullptr;
}

void AudioPlayer::Start()
{
    if (_playOnStart)
        Play();
}

void AudioPlayer::OnDisable()
{
    // A looping sound must not outlive the object that plays it.
    if (_playing && _channel != AudioChannel::EFFECT)
        Stop();
}

void AudioPlayer::SetVolume(float volume_)
{
    // Infinities and NaN become full volume, not the nearest bound.
    _volume = std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 1.0f;
    if (_channel == AudioChannel::MUSIC)
        if (AudioDevice* device = _Device())
            device->SetMusicVolume(_volume);
}

void AudioPlayer::Play()
{
    AudioDevice* device = _Device();
    if (!device || !_clip || !enabled())
        return;
    switch (_channel)
    {
    case AudioChannel::MUSIC:
        device->SetMusicVolume(_volume);
        device->PlayMusic(_clip, _loop);
        _playing = true;
        break;
    // An effect leaves _playing alone, since it ends by itself and Stop makes no device call for
    // it.
    case AudioChannel::EFFECT:
        device->PlayEffect(_clip, _volume);
        break;
    case AudioChannel::LOOP_EFFECT:
        device->PlayLoopEffect(_clip, _volume);
        _playing = true;
        break;
    }
}

void AudioPlayer::PlayOneShot(const std::shared_ptr<AudioClip>& clip_, float volume_)
{
    AudioDevice* device = _Device();
    if (!device || !clip_ || !enabled())
        return;
    device->PlayEffect(clip_, std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 1.0f);
}

void AudioPlayer::Stop()
{
    AudioDevice* device = _Device();
    // Cleared before the device check, so the flag drops even when there is no device to stop.
    _playing = false;
    if (!device)
        return;
    if (_channel == AudioChannel::MUSIC)
        device->StopMusic();
    else if (_channel == AudioChannel::LOOP_EFFECT)
        device->StopLoopEffect();
}

} // namespace engine
