#include "engine/AudioEngine.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kMixChannels = 16;
constexpr int kResamplerPaddingFrames = 4096;

int pitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch * 1000.0f));
}

int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log("audio: no audio device (%s); the game runs silent", Mix_GetError());
        if (SDL_WasInit(SDL_INIT_AUDIO))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        silent_ = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kMixChannels);
    silent_ = false;
    return true;
}

void AudioEngine::openSilent() {
    close();
    opened_ = true;
    silent_ = true;
    log("audio: sound switched off; the game runs silent");
}

void AudioEngine::close() {
    if (!opened_)
        return;
    if (!silent_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    freeSounds();
    if (!silent_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    opened_ = false;
    silent_ = false;
    musicPlaying_ = false;
    musicPaused_ = false;
    musicPath_.clear();
}

void AudioEngine::freeSounds() {
    if (music_)
        Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& [key, c] : chunks_)
        if (c)
            Mix_FreeChunk(c);
    chunks_.clear();
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    open();
    stopBackgroundMusic(path != musicPath_);
    musicPath_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (silent_)
        return;
    if (!music_)
        music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(toMixVolume(musicVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void AudioEngine::stopBackgroundMusic(bool release) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (!opened_ || silent_)
        return;
    Mix_HaltMusic();
    if (release && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (!musicPlaying_)
        return;
    musicPaused_ = true;
    if (opened_ && !silent_)
        Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (!musicPaused_)
        return;
    musicPaused_ = false;
    if (opened_ && !silent_)
        Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    if (!musicPlaying_)
        return false;
    // A track that was not looped ends by itself.
    return silent_ || !music_ || Mix_PlayingMusic() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (opened_ && !silent_)
        Mix_VolumeMusic(toMixVolume(musicVolume_));
}

Mix_Chunk* AudioEngine::resampled(Mix_Chunk* original, float pitch) {
    // Playing the samples as if they were recorded at pitch × the device rate makes them sound
    // pitch times higher and shorter.
    int sourceRate = static_cast<int>(std::lround(frequency_ * static_cast<double>(pitch)));
    SDL_AudioStream* stream = SDL_NewAudioStream(format_, static_cast<Uint8>(channels_), sourceRate, format_,
                                                 static_cast<Uint8>(channels_), frequency_);
    if (!stream)
        return nullptr;
    // The resampler holds back a little of the input even when flushed: feed silence after the sound
    // and cut the result to the exact length.
    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    const auto frames = static_cast<Uint32>(original->alen / static_cast<Uint32>(frameBytes));
    const auto wanted = static_cast<int>(std::lround(frames / static_cast<double>(pitch))) * frameBytes;
    std::vector<Uint8> padding(static_cast<size_t>(kResamplerPaddingFrames * frameBytes), 0);
    Mix_Chunk* out = nullptr;
    if (SDL_AudioStreamPut(stream, original->abuf, static_cast<int>(original->alen)) == 0 &&
        SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        int available = std::min(SDL_AudioStreamAvailable(stream), wanted);
        auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(std::max(available, 1))));
        int got = buffer ? SDL_AudioStreamGet(stream, buffer, available) : -1;
        if (got >= 0) {
            out = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
            if (out) {
                out->allocated = 1; // Mix_FreeChunk releases the buffer with SDL_free
                out->abuf = buffer;
                out->alen = static_cast<Uint32>(got);
                out->volume = MIX_MAX_VOLUME;
                buffer = nullptr;
            }
        }
        SDL_free(buffer);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

Mix_Chunk* AudioEngine::chunk(const std::string& path, float pitch) {
    if (!open())
        return nullptr;
    if (!(pitch > 0.01f && pitch < 100.0f))
        pitch = 1.0f;
    auto key = std::make_pair(path, pitchKey(pitch));
    if (auto it = chunks_.find(key); it != chunks_.end())
        return it->second;
    auto baseKey = std::make_pair(path, 1000);
    Mix_Chunk* base = nullptr;
    if (auto it = chunks_.find(baseKey); it != chunks_.end()) {
        base = it->second;
    } else {
        base = Mix_LoadWAV(path.c_str());
        if (!base && !missingLogged_[path]) {
            missingLogged_[path] = true;
            log("audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        }
        chunks_[baseKey] = base;
    }
    if (!base || key == baseKey)
        return base;
    Mix_Chunk* c = resampled(base, pitch);
    chunks_[key] = c;
    return c;
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* c = chunk(path, pitch);
    if (!c)
        return -1;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0)
        return -1;
    Mix_Volume(channel, toMixVolume(gain));
    float p = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return channel;
}

void AudioEngine::stopAllEffects() {
    if (opened_ && !silent_)
        Mix_HaltChannel(-1);
}

bool AudioEngine::isChannelPlaying(int channel) const {
    return channel >= 0 && opened_ && !silent_ && Mix_Playing(channel) != 0;
}

double AudioEngine::effectDuration(const std::string& path, float pitch) {
    Mix_Chunk* c = chunk(path, pitch);
    if (!c || frequency_ <= 0 || channels_ <= 0)
        return 0.0;
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    return static_cast<double>(c->alen) / bytesPerFrame / frequency_;
}

} // namespace engine
