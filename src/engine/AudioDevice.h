#pragma once

#include <string>

namespace engine {

// The sound device behind AudioEngine (part of the backend seam, see Backend.h). AudioEngine keeps
// every rule the game sees (what plays, caching per pitch, silence without a device, log lines); a
// device only loads, plays and frees. Destroying a device stops it, frees every sound and closes it.
class AudioDevice {
public:
    using Sound = int;
    static constexpr Sound kNoSound = -1;

    virtual ~AudioDevice() = default;

    // One music track at a time.
    virtual bool loadMusic(const std::string& path, std::string* error) = 0;
    virtual bool hasMusic() const = 0;
    virtual void freeMusic() = 0;
    virtual void playMusic(bool loop) = 0;
    virtual void haltMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Whether the loaded track is still sounding (a track that was not looped ends by itself).
    virtual bool musicPlaying() const = 0;
    // 0..1.
    virtual void setMusicVolume(float volume) = 0;

    // Effects: kNoSound when the file cannot be read.
    virtual Sound loadSound(const std::string& path, std::string* error) = 0;
    // A new sound: the base played pitch times faster (and higher); kNoSound on failure.
    virtual Sound resample(Sound base, float pitch) = 0;
    // Length in seconds as played.
    virtual double soundSeconds(Sound sound) const = 0;
    // Frees the music and every sound; their handles become invalid.
    virtual void freeAll() = 0;

    // Returns the channel, or -1; pan -1 left .. +1 right, gain 0..1.
    virtual int play(Sound sound, bool loop, float pan, float gain) = 0;
    virtual void haltEffects() = 0;
    virtual bool channelPlaying(int channel) const = 0;
};

} // namespace engine
