/*
 * Applies the player's music and sound choices. Both are kept as host preferences, so a host must
 * be installed before these calls.
 */
#include "frame/TarnoUtil.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"

void TarnoUtil::SetMusic(bool on) {
    // Stored first, because CheckMusic reads the preference back to decide.
    SetPrefBool("play_music", on);
    CheckMusic();
}

void TarnoUtil::SetSFX(bool on) {
    SetPrefBool("play_sfx", on);
}

// Acts only when the wish and the playback differ, so repeated calls do not restart the track.
void TarnoUtil::CheckMusic() {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    bool want = GetPrefBool("play_music", true);
    bool playing = audio.isBackgroundMusicPlaying();
    if (want && !playing) {
        audio.setBackgroundMusicVolume(0.3f);
        audio.playBackgroundMusic(engine::FileUtils::fullPath("music/music.mp3"), true);
    } else if (!want && playing) {
        audio.stopBackgroundMusic(true);
    }
}

void TarnoUtil::PlayEffect(const std::string& name, float pitch) {
    // Read on each call, so SetSFX counts from the next effect on.
    if (!GetPrefBool("play_sfx", true)) {
        return;
    }
    engine::AudioEngine::instance().playEffect(engine::FileUtils::fullPath("sfx/" + name + ".ogg"), false,
                                               pitch, 0.0f, 1.0f);
}
