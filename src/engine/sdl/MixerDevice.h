#pragma once

#include "engine/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

// engine::AudioDevice on SDL_mixer: 16 channels at 44.1 kHz, pitch by resampling with SDL's audio
// stream, pan with Mix_SetPanning.
class MixerDevice : public AudioDevice {
public:
    // Opens SDL audio and the mixer; null with the mixer's reason when there is no device.
    static std::unique_ptr<MixerDevice> open(std::string* error);
    ~MixerDevice() override;

    bool loadMusic(const std::string& path, std::string* error) override;
    bool hasMusic() const override { return music_ != nullptr; }
    void freeMusic() override;
    void playMusic(bool loop) override;
    void haltMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool musicPlaying() const override;
    void setMusicVolume(float volume) override;

    Sound loadSound(const std::string& path, std::string* error) override;
    Sound resample(Sound base, float pitch) override;
    double soundSeconds(Sound sound) const override;
    void freeAll() override;

    int play(Sound sound, bool loop, float pan, float gain) override;
    void haltEffects() override;
    bool channelPlaying(int channel) const override;

    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

private:
    MixerDevice() = default;
    Mix_Chunk* get(Sound sound) const;
    Sound keep(Mix_Chunk* chunk);

    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    Mix_Music* music_ = nullptr;
    std::vector<Mix_Chunk*> sounds_;
};

} // namespace engine::sdl
