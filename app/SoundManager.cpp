/*
 * Plays music, one-shot effects and one looping effect through three audio players that stay alive
 * across scene loads. Initialize creates the players and loads the clips of the effect rows in
 * advance, so PlaySound and PlayLoopSound only look up a clip by sound id, while PlayBgmSound
 * loads its music when asked. The tables and ResourceManager have to be ready before Initialize.
 * The players are held by handles and tested before use, since their objects can be missing.
 */
#include "app/SoundManager.h"

#include "app/LogManager.h"
#include "app/OptionManager.h"
#include "app/ResourceManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "tables/ResourceTables.h"
#include "tables/TableManager.h"

namespace mf
{

SoundManager& SoundManager::instance()
{
    static SoundManager manager;
    return manager;
}

// _MakePlayer instantiates AUDIO_OBJECT by resource id, so a template has to be registered under
// the path of that id before Initialize runs.
void SoundManager::RegisterTemplates(engine::Assets& assets_)
{
    assets_.RegisterTemplate("Prefabs/Audio/AudioObject",
                             [](engine::Object* parent_) -> engine::Object*
                             {
                                 engine::Object* object = engine::Object::Create("AudioObject", parent_);
                                 if (object)
                                     object->AddComponent<engine::AudioPlayer>();
                                 return object;
                             });
}

engine::AudioPlayer* SoundManager::_MakePlayer(const char* name_, engine::AudioChannel channel_)
{
    engine::Object* object = ResourceManager::instance().Instantiate(ResourceTable::ID::AUDIO_OBJECT);
    if (!object)
    {
        LogManager::LogError("SoundManager::Initialize audio object is null. name : {0}", name_);
        return nullptr;
    }
    object->SetName(name_);
    // The object must outlive the scene it was made in, or the next scene load would take the
    // player with it.
    engine::Object::DontDestroyOnLoad(object);
    auto* player = object->GetComponent<engine::AudioPlayer>();
    if (!player)
    {
        LogManager::LogError("SoundManager::Initialize audio player is missing. name : {0}", name_);
        return nullptr;
    }
    player->SetChannel(channel_);
    // The player starts without a clip, and sound should begin only when one of the play methods
    // asks for it.
    player->SetPlayOnStart(false);
    return player;
}

float SoundManager::_RowVolume(int soundID_)
{
    const SoundTable* table = TableManager::instance().soundTable();
    const SoundTableInfo* row = table ? table->GetInfo(soundID_) : nullptr;
    // A sound without a row, or a missing table, plays at full volume, so the factor leaves the
    // other volume in the product unchanged.
    return row ? row->volume() : 1.0f;
}

void SoundManager::Initialize()
{
    _bgmPlayer = _MakePlayer("bgmAudio", engine::AudioChannel::MUSIC);
    _sfxPlayer = _MakePlayer("sfxAudio", engine::AudioChannel::EFFECT);
    _loopSfxPlayer = _MakePlayer("loopSfxAudio", engine::AudioChannel::LOOP_EFFECT);
    if (engine::AudioPlayer* bgm = _bgmPlayer.Get())
    {
        // Looping is set once here for music; the loop effect player gets it in PlayLoopSound, and
        // the one-shot player is left as it is.
        bgm->SetLoop(true);
        bgm->SetVolume(_bgmVolume);
    }

    const SoundTable* soundTable = TableManager::instance().soundTable();
    const ResourceTable* resourceTable = TableManager::instance().resourceTable();
    // The players exist by now, but with no sound table the dictionary stays empty and each effect
    // request is logged as invalid.
    if (!soundTable)
        return;
    for (const auto& [id, row] : soundTable->GetInfoEnumerator())
    {
        // Other sound types are not loaded here, so their ids are unknown to PlaySound and
        // PlayLoopSound.
        if (row->type() != SoundType::SFX)
            continue;
        if (!resourceTable || !resourceTable->GetInfo(row->resourceID()))
        {
            LogManager::LogError("SoundManager::Initialize resourceInfo is null. sound id : {0}", row->id());
            // A row that cannot be loaded is skipped after logging, so one bad entry does not cost
            // the remaining effects.
            continue;
        }
        auto clip = ResourceManager::instance().FindAsset<engine::AudioClip>(
            resourceTable->GetFullRelativePath(row->resourceID()));
        if (!clip)
        {
            LogManager::LogError("SoundManager::Initialize audioClip is null. sound id : {0}", row->id());
            continue;
        }
        // The dictionary shares ownership of the clip, which keeps it loaded until UnInitialize
        // clears the entries.
        _sfxAudioClipDic[row->id()] = std::move(clip);
    }
}

void SoundManager::UnInitialize()
{
    _sfxAudioClipDic.clear();
    for (engine::Handle<engine::AudioPlayer>* player : {&_bgmPlayer, &_sfxPlayer, &_loopSfxPlayer})
    {
        // The object may already have been destroyed by other means; the handle then gives null
        // and only needs resetting.
        if (engine::AudioPlayer* alive = player->Get())
        {
            alive->Stop();
            engine::Object::Destroy(&alive->GetObject());
        }
        player->Reset();
    }
    // The volumes return to their full value so that a later Initialize does not start with the
    // old setting.
    _sfxVolume = 1;
    _bgmVolume = 1;
}

void SoundManager::PlayBgmSound(int id_)
{
    engine::AudioPlayer* bgm = _bgmPlayer.Get();
    // The old music stops before the new id is looked up, so a failed lookup leaves silence and
    // not the previous track.
    if (bgm)
        bgm->Stop();
    const SoundTable* soundTable = TableManager::instance().soundTable();
    const SoundTableInfo* row = soundTable ? soundTable->GetInfo(id_) : nullptr;
    if (!row)
    {
        LogManager::LogError("SoundManager::PlayBgmSound soundInfo is null. sound id : {0}", id_);
        return;
    }
    const ResourceTable* resourceTable = TableManager::instance().resourceTable();
    if (!resourceTable || !resourceTable->GetInfo(row->resourceID()))
    {
        LogManager::LogError("SoundManager::PlayBgmSound resourceInfo is null. sound id : {0}", row->id());
        return;
    }
    auto clip = ResourceManager::instance().FindAsset<engine::AudioClip>(
        resourceTable->GetFullRelativePath(row->resourceID()));
    if (!clip)
    {
        LogManager::LogError("SoundManager::PlayBgmSound audioClip is null. sound id : {0}", row->id());
        return;
    }
    // Tested only after the lookups, so a bad id or clip is still logged when there is no player.
    if (!bgm)
        return;
    bgm->SetClip(std::move(clip));
    // The row's volume scales the music setting: a row volume of 0.5 with the setting at 1 plays
    // at 0.5, and a setting of 0 mutes any row.
    bgm->SetVolume(_bgmVolume * row->volume());
    bgm->Play();
}

void SoundManager::StopBGM()
{
    if (engine::AudioPlayer* bgm = _bgmPlayer.Get())
        bgm->Stop();
}

void SoundManager::PlaySound(int soundID_)
{
    auto found = _sfxAudioClipDic.find(soundID_);
    if (found == _sfxAudioClipDic.end())
    {
        LogManager::LogError("SoundManager::PlaySound sound is invalid. sound id : {0}", soundID_);
        return;
    }
    // The volume goes with this one shot instead of being set on the player, so effects of
    // different loudness can share it.
    if (engine::AudioPlayer* sfx = _sfxPlayer.Get())
        sfx->PlayOneShot(found->second, _RowVolume(soundID_) * _sfxVolume);
}

void SoundManager::PlayLoopSound(int soundID_)
{
    auto found = _sfxAudioClipDic.find(soundID_);
    if (found == _sfxAudioClipDic.end())
    {
        LogManager::LogError("SoundManager::PlayLoopSound sound is invalid. sound id : {0}", soundID_);
        return;
    }
    // There is a single loop player, so a new loop takes the place of the one before it.
    engine::AudioPlayer* loop = _loopSfxPlayer.Get();
    if (!loop)
        return;
    loop->SetLoop(true);
    loop->SetClip(found->second);
    loop->SetVolume(_RowVolume(soundID_) * _sfxVolume);
    loop->Play();
}

void SoundManager::StopLoopSound()
{
    if (engine::AudioPlayer* loop = _loopSfxPlayer.Get())
        loop->Stop();
}

void SoundManager::SetVolumeSFX(float volume_)
{
    // Only stored here; PlaySound and PlayLoopSound multiply it in when they next start a sound.
    _sfxVolume = volume_;
}

void SoundManager::SetVolumeBGM(float volume_)
{
    _bgmVolume = volume_;
    // Applied to the player at once, so music that is already playing follows the change.
    if (engine::AudioPlayer* bgm = _bgmPlayer.Get())
        bgm->SetVolume(volume_);
}

void SoundManager::RefreshActiveSound()
{
    // Switching sound off sets the volumes to 0 and does not stop the music player, so switching
    // it on again needs no new PlayBgmSound.
    const float volume = OptionManager::instance().isSoundOn() ? 1.0f : 0.0f;
    SetVolumeBGM(volume);
    _sfxVolume = volume;
}

} // namespace mf
