/*
 * Plays one music track and cached effects through a device obtained from the current backend. The
 * first play opens it and settles whether the engine sounds or runs silent; after that, live()
 * guards the music calls, so the playing and paused flags and the volume move on even with nothing
 * to hear. Effects pass through chunk(), which loads a file at its own pitch and derives other
 * pitches from that sound. Sound handles last until close(), which frees them and empties the
 * cache together.
 */
#include "engine/AudioEngine.h"

#include "engine/Backend.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int pitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch * 1000.0f));
}

} // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine audio;
    return audio;
}

AudioEngine::~AudioEngine() {
    close();
}

bool AudioEngine::open() {
    if (opened_)
        return !silent_;
    opened_ = true;
    std::string error;
    device_ = Backend::current().openAudio(&error);
    if (!device_) {
        logWarning("audio: no audio device (%s); the game runs silent", error.c_str());
        silent_ = true;
        return false;
    }
    silent_ = false;
    return true;
}

void AudioEngine::openSilent() {
    // Any open device goes first; with opened_ set again afterwards, open() returns early and does
    // not ask the backend for a new one.
    close();
    opened_ = true;
    silent_ = true;
    log("audio: sound switched off; the game runs silent");
}

void AudioEngine::close() {
    if (!opened_)
        return;
    if (live()) {
        device_->haltEffects();
        device_->haltMusic();
    }
    // Sounds are freed while the device still exists. The volume and the list of files already
    // logged as missing outlive the close.
    freeSounds();
    device_.reset(); // closes the device
    opened_ = false;
    silent_ = false;
    musicPlaying_ = false;
    musicPaused_ = false;
    musicPath_.clear();
}

void AudioEngine::freeSounds() {
    if (device_)
        device_->freeAll();
    chunks_.clear();
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    open();
    // The comparison needs the old path, so it comes before the assignment. The same path keeps
    // the loaded track and only restarts it; another path releases it, which makes hasMusic()
    // false and leads to a load below.
    stopBackgroundMusic(path != musicPath_);
    musicPath_ = path;
    // Set after the stop, which clears both flags, and before the live() check, so a silent run
    // also reports music as playing.
    musicPlaying_ = true;
    musicPaused_ = false;
    if (!live())
        return;
    std::string error;
    if (!device_->hasMusic() && !device_->loadMusic(path, &error)) {
        logWarning("audio: cannot load music %s: %s", path.c_str(), error.c_str());
        return;
    }
    device_->setMusicVolume(musicVolume_);
    device_->playMusic(loop);
}

void AudioEngine::stopBackgroundMusic(bool release) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (!live())
        return;
    device_->haltMusic();
    if (release && device_->hasMusic()) {
        device_->freeMusic();
        musicPath_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (!musicPlaying_)
        return;
    musicPaused_ = true;
    if (live())
        device_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (!musicPaused_)
        return;
    musicPaused_ = false;
    if (live())
        device_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // With no track loaded there is no device state to ask, so the flag alone decides.
    if (!musicPlaying_)
        return false;
    // A track that was not looped ends by itself.
    return silent_ || !device_ || !device_->hasMusic() || device_->musicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (live())
        device_->setMusicVolume(musicVolume_);
}

AudioDevice::Sound AudioEngine::chunk(const std::string& path, float pitch) {
    if (!open() || !device_)
        return AudioDevice::kNoSound;
    // Written as a negated range test so that NaN, which fails both comparisons, also falls back
    // to pitch 1.
    if (!(pitch > 0.01f && pitch < 100.0f))
        pitch = 1.0f;
    auto key = std::make_pair(path, pitchKey(pitch));
    if (auto it = chunks_.find(key); it != chunks_.end())
        return it->second;
    auto baseKey = std::make_pair(path, 1000);
    AudioDevice::Sound base = AudioDevice::kNoSound;
    if (auto it = chunks_.find(baseKey); it != chunks_.end()) {
        base = it->second;
    } else {
        std::string error;
        base = device_->loadSound(path, &error);
        if (base == AudioDevice::kNoSound && !missingLogged_[path]) {
            missingLogged_[path] = true;
            logWarning("audio: cannot load effect %s: %s", path.c_str(), error.c_str());
        }
        // A failed load is cached too, so the file is not tried again until close() empties the
        // map.
        chunks_[baseKey] = base;
    }
    if (base == AudioDevice::kNoSound || key == baseKey)
        return base;
    // Every pitch is resampled once and kept.
    AudioDevice::Sound c = device_->resample(base, pitch);
    chunks_[key] = c;
    return c;
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    AudioDevice::Sound c = chunk(path, pitch);
    if (c == AudioDevice::kNoSound)
        return -1;
    // chunk() gives a real sound only when a device is open, so device_ is set here.
    return device_->play(c, loop, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f));
}

void AudioEngine::stopAllEffects() {
    if (live())
        device_->haltEffects();
}

bool AudioEngine::isChannelPlaying(int channel) const {
    return channel >= 0 && live() && device_->channelPlaying(channel);
}

double AudioEngine::effectDuration(const std::string& path, float pitch) {
    AudioDevice::Sound c = chunk(path, pitch);
    if (c == AudioDevice::kNoSound)
        return 0.0;
    return device_->soundSeconds(c);
}

} // namespace engine
