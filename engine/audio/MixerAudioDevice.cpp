/*
 * Turns play, stop and volume requests into SDL_mixer calls. A clip is decoded to a chunk or
 * opened as a stream the first time that form is needed, and the device keeps a shared reference
 * to what it plays so the data outlives the mixer's use of it. The volume sent to the mixer is the
 * master volume times the music's or the channel's own, so the factors are stored and the product
 * is sent again when one changes. Open sets up SDL audio and then the mixer, and the destructor
 * takes them down in reverse.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <sys/stat.h>

namespace engine
{
namespace
{

constexpr int EFFECT_GROUP = 1;
// Files up to this size are decoded into memory at load (effects); bigger ones are streamed (music).
constexpr off_t STREAM_FROM_BYTES = 512 * 1024;

float Clamp01(float volume_)
{
    return volume_ >= 0.0f ? std::min(volume_, 1.0f) : 0.0f; // NaN too
}

// Maps 0 to 1 onto the mixer's integer scale, where MIX_MAX_VOLUME is 128. Adding 0.5 before the
// cast rounds to nearest: 0.7 gives 89.6, then 90.1, so 90.
int MixerVolume(float volume_)
{
    return static_cast<int>(Clamp01(volume_) * MIX_MAX_VOLUME + 0.5f);
}

// A clip holds whichever decoded form it has been used in: a chunk for effects, a stream for music.
class MixerClip final : public AudioClip
{
public:
    explicit MixerClip(std::string path_) : _path(std::move(path_)) {}
    // Frees both forms, since one clip may have been used as an effect and as music. This calls
    // into SDL_mixer, so the last reference has to go while the mixer is still open.
    ~MixerClip() override
    {
        if (_chunk != nullptr)
            Mix_FreeChunk(_chunk);
        if (_music != nullptr)
            Mix_FreeMusic(_music);
    }
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;

    const std::string& Path() const override { return _path; }

    // Decodes on the first call and returns the cached chunk afterwards. A failure is remembered
    // too, so a bad file is logged once and not read again at each play. The clip keeps ownership
    // of the pointer.
    Mix_Chunk* Chunk()
    {
        if (_chunk == nullptr && !_chunkFailed)
        {
            _chunk = Mix_LoadWAV(_path.c_str());
            _chunkFailed = _chunk == nullptr;
            if (_chunkFailed)
                Log::Error("MixerAudioDevice: cannot decode {} as an effect: {}", _path, Mix_GetError());
        }
        return _chunk;
    }

    // Works like Chunk() but with its own failure flag, so a file that fails in one form can still
    // be tried in the other.
    Mix_Music* Music()
    {
        if (_music == nullptr && !_musicFailed)
        {
            _music = Mix_LoadMUS(_path.c_str());
            _musicFailed = _music == nullptr;
            if (_musicFailed)
                Log::Error("MixerAudioDevice: cannot open {} as music: {}", _path, Mix_GetError());
        }
        return _music;
    }

private:
    std::string _path;
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
    bool _chunkFailed = false;
    bool _musicFailed = false;
};

// Gives null for a null clip and for one made by another kind of device; the play methods then
// return without disturbing what is playing.
MixerClip* AsMixerClip(const std::shared_ptr<AudioClip>& clip_)
{
    return dynamic_cast<MixerClip*>(clip_.get());
}

} // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(int chunkSamples_, std::string& error_)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error_ = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3); // WAV needs nothing; other formats are optional
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, chunkSamples_) != 0)
    {
        // The message is copied before the teardown calls, which could replace it.
        error_ = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    Mix_ReserveChannels(1); // keeps the loop's channel out of reach of one-shot effects
    // Groups channels 1 to 15, so the searches in PlayEffect cannot return the loop's channel 0.
    Mix_GroupChannels(1, CHANNELS - 1, EFFECT_GROUP);
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    // The array starts out as zeros, which would mute each channel at the first SetVolume.
    device->_channelVolume.fill(1.0f);
    device->_ApplyMusicVolume();
    return device;
}

MixerAudioDevice::~MixerAudioDevice()
{
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // These references are dropped after playback halts and before the mixer closes, because
    // releasing the last one runs the clip's destructor.
    _music.reset();
    _loop.reset();
    for (auto& clip : _playing)
        clip.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioDevice::LoadClip(const std::string& filePath_)
{
    struct stat info
    {
    };
    if (stat(filePath_.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        Log::Error("MixerAudioDevice: no audio file {}", filePath_);
        return nullptr;
    }
    auto clip = std::make_shared<MixerClip>(filePath_);
    // Decode now what can be decoded cheaply, so that a bad file is reported at load.
    const bool ok = info.st_size <= STREAM_FROM_BYTES ? clip->Chunk() != nullptr : clip->Music() != nullptr;
    // The form not loaded here is still made on demand, so a file of exactly 524288 bytes loads as
    // a chunk and can later be played as music.
    return ok ? clip : nullptr;
}

void MixerAudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip_, bool loop_)
{
    MixerClip* clip = AsMixerClip(clip_);
    Mix_Music* music = clip != nullptr ? clip->Music() : nullptr;
    if (music == nullptr)
        return;
    _ApplyMusicVolume();
    // A loop count of -1 repeats without end, and 1 plays the track once.
    if (Mix_PlayMusic(music, loop_ ? -1 : 1) != 0)
    {
        Log::Error("MixerAudioDevice: cannot play {}: {}", clip->Path(), Mix_GetError());
        return;
    }
    _music = clip_; // after the switch: the mixer no longer streams the previous track
}

void MixerAudioDevice::StopMusic()
{
    // Halt first: the reset may free the stream.
    Mix_HaltMusic();
    _music.reset();
}

void MixerAudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip_)
{
    PlayEffect(clip_, 1.0f);
}

void MixerAudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip_, float volume_)
{
    MixerClip* clip = AsMixerClip(clip_);
    Mix_Chunk* chunk = clip != nullptr ? clip->Chunk() : nullptr;
    if (chunk == nullptr)
        return;
    // Pick the channel first so its volume is set before the first sample plays; when all are
    // busy the oldest effect gives way.
    int channel = Mix_GroupAvailable(EFFECT_GROUP);
    // A negative result means that no channel in the group is free.
    if (channel < 0)
    {
        channel = Mix_GroupOldest(EFFECT_GROUP);
        if (channel < 0)
            return;
        Mix_HaltChannel(channel);
    }
    _channelVolume[channel] = Clamp01(volume_);
    _ApplyChannelVolume(channel);
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
    {
        Log::Error("MixerAudioDevice: cannot play {}: {}", clip->Path(), Mix_GetError());
        return;
    }
    // The reference stays until the channel gets another effect, not just until the sound ends. It
    // is replaced only now, when the channel no longer plays the previous clip's chunk.
    _playing[channel] = clip_;
}

void MixerAudioDevice::PlayLoopEffect(const std::shared_ptr<AudioClip>& clip_)
{
    PlayLoopEffect(clip_, 1.0f);
}

void MixerAudioDevice::PlayLoopEffect(const std::shared_ptr<AudioClip>& clip_, float volume_)
{
    MixerClip* clip = AsMixerClip(clip_);
    Mix_Chunk* chunk = clip != nullptr ? clip->Chunk() : nullptr;
    if (chunk == nullptr)
        return;
    // The old loop is cut before the volume changes, so it is not heard at the new clip's level.
    Mix_HaltChannel(LOOP_CHANNEL);
    _channelVolume[LOOP_CHANNEL] = Clamp01(volume_);
    _ApplyChannelVolume(LOOP_CHANNEL);
    if (Mix_PlayChannel(LOOP_CHANNEL, chunk, -1) < 0)
    {
        Log::Error("MixerAudioDevice: cannot loop {}: {}", clip->Path(), Mix_GetError());
        return;
    }
    _loop = clip_;
}

void MixerAudioDevice::StopLoopEffect()
{
    Mix_HaltChannel(LOOP_CHANNEL);
    _loop.reset();
}

// Channel and music volumes are kept as they were asked for, so lowering the master and raising it
// again restores them without loss. With a master of 0.5, a channel at 0.5 plays at 0.25, which is
// 32 of 128.
void MixerAudioDevice::SetVolume(float volume_)
{
    _masterVolume = Clamp01(volume_);
    for (int channel = 0; channel < CHANNELS; ++channel)
        _ApplyChannelVolume(channel);
    _ApplyMusicVolume();
}

void MixerAudioDevice::SetMusicVolume(float volume_)
{
    _musicVolume = Clamp01(volume_);
    _ApplyMusicVolume();
}

void MixerAudioDevice::_ApplyChannelVolume(int channel_)
{
    Mix_Volume(channel_, MixerVolume(_masterVolume * _channelVolume[channel_]));
}

void MixerAudioDevice::_ApplyMusicVolume()
{
    Mix_VolumeMusic(MixerVolume(_masterVolume * _musicVolume));
}

} // namespace engine
