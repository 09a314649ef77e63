#pragma once

#include "engine/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// One looping background track and short effects with pitch, pan and gain. Without an audio device
// it runs silent: every call keeps its bookkeeping and nothing is heard. The device comes from the
// current backend (Backend::openAudio); the null backend has none.
class AudioEngine {
public:
    static AudioEngine& instance();

    // Opens the device on first use; false (once logged) when there is none.
    bool open();
    // Runs silent without touching the device, as when there is none, until close(): for a player who
    // asked for no sound.
    void openSilent();
    // Stops everything, frees every sound and closes the device; the next call opens it again.
    void close();
    bool isSilent() const { return silent_; }

    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic(bool release);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True from play until stop, also while paused.
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }

    // Plays a file once (or looping); pitch 2 plays twice as fast and half as long; pan -1 is left,
    // +1 right; gain 0..1. Returns the channel, or -1 when nothing could be played.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopAllEffects();
    bool isChannelPlaying(int channel) const;
    // Length in seconds of the file as it sounds at that pitch; 0 if it cannot be loaded.
    double effectDuration(const std::string& path, float pitch);

    ~AudioEngine();

private:
    AudioEngine() = default;
    AudioDevice::Sound chunk(const std::string& path, float pitch);
    void freeSounds();
    bool live() const { return opened_ && !silent_ && device_; }

    bool opened_ = false;
    bool silent_ = false;
    std::unique_ptr<AudioDevice> device_;

    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;

    // Effects by file and by pitch in thousandths: every pitch is resampled once.
    std::map<std::pair<std::string, int>, AudioDevice::Sound> chunks_;
    std::map<std::string, bool> missingLogged_;
};

} // namespace engine
