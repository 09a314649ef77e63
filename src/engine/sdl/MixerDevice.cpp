/*
 * Plays music and sound effects through SDL_mixer. open settles the driver order, starts SDL audio
 * and the mixer, and records the format the device really got, which resample and soundSeconds use
 * to turn bytes into frames. Loaded and resampled chunks both end up in sounds_, and a Sound is an
 * index into it that get checks on every use. freeAll empties that list, so ids handed out earlier
 * mean nothing afterwards.
 */
#include "engine/sdl/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace engine::sdl {
namespace {

constexpr int kMixChannels = 16;
constexpr int kResamplerPaddingFrames = 4096;

// Clamps before scaling, so out-of-range volumes saturate: 0.5 gives 64 of SDL_mixer's 128, and
// 1.7 gives 128.
int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Left to itself, SDL tries ALSA even on a machine without a sound card, and ALSA then prints a
// screenful of configuration errors to stderr. Sound servers are tried first, ALSA only when the
// kernel lists a card; a driver chosen by SDL_AUDIODRIVER is left alone.
void chooseAudioDrivers() {
#ifdef __linux__
    if (SDL_getenv("SDL_AUDIODRIVER"))
        return;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    // A file that cannot be opened makes getline fail, which counts as no card.
    const bool hasCard = std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, hasCard ? "pipewire,pulseaudio,alsa" : "pipewire,pulseaudio");
#endif
}

} // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string* error) {
    // SDL reads the driver hint when the audio subsystem starts, so it has to be set before that.
    chooseAudioDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The reason is copied before the shutdown below, which could replace SDL's error text.
        if (error)
            *error = Mix_GetError();
        if (SDL_WasInit(SDL_INIT_AUDIO))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // The device may open with another rate or channel count than requested, so later sums use
    // what is read back here.
    Mix_QuerySpec(&device->frequency_, &device->format_, &device->channels_);
    Mix_AllocateChannels(kMixChannels);
    return device;
}

// Playback stops first, then the chunks and music are freed while the mixer is still open, and SDL
// audio goes last. A device exists only after open succeeded, so there is no half-opened state to
// handle.
MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    freeAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerDevice::loadMusic(const std::string& path, std::string* error) {
    // The old music goes first, so a failed load leaves no music and hasMusic turns false.
    freeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_ && error)
        *error = Mix_GetError();
    return music_ != nullptr;
}

void MixerDevice::freeMusic() {
    if (music_)
        Mix_FreeMusic(music_);
    music_ = nullptr;
}

void MixerDevice::playMusic(bool loop) {
    // Mix_PlayMusic counts plays, so 1 is once; Mix_PlayChannel in play counts repeats, so there
    // once is 0. In both, -1 loops without end.
    if (music_)
        Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerDevice::haltMusic() {
    Mix_HaltMusic();
}

void MixerDevice::pauseMusic() {
    Mix_PauseMusic();
}

void MixerDevice::resumeMusic() {
    Mix_ResumeMusic();
}

bool MixerDevice::musicPlaying() const {
    // Paused music still counts as playing here.
    return Mix_PlayingMusic() != 0;
}

void MixerDevice::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixVolume(volume));
}

Mix_Chunk* MixerDevice::get(Sound sound) const {
    return sound >= 0 && static_cast<std::size_t>(sound) < sounds_.size()
               ? sounds_[static_cast<std::size_t>(sound)]
               : nullptr;
}

AudioDevice::Sound MixerDevice::keep(Mix_Chunk* chunk) {
    if (!chunk)
        return kNoSound;
    // Entries are never removed singly, so an index stays valid until freeAll.
    sounds_.push_back(chunk);
    return static_cast<Sound>(sounds_.size() - 1);
}

AudioDevice::Sound MixerDevice::loadSound(const std::string& path, std::string* error) {
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c && error)
        *error = Mix_GetError();
    return keep(c);
}

AudioDevice::Sound MixerDevice::resample(Sound base, float pitch) {
    Mix_Chunk* original = get(base);
    if (!original || frequency_ <= 0 || channels_ <= 0)
        return kNoSound;
    // Playing the samples as if they were recorded at pitch × the device rate makes them sound
    // pitch times higher and shorter.
    int sourceRate = static_cast<int>(std::lround(frequency_ * static_cast<double>(pitch)));
    SDL_AudioStream* stream = SDL_NewAudioStream(format_, static_cast<Uint8>(channels_), sourceRate, format_,
                                                 static_cast<Uint8>(channels_), frequency_);
    if (!stream)
        return kNoSound;
    // The resampler holds back a little of the input even when flushed: feed silence after the sound
    // and cut the result to the exact length.
    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    const auto frames = static_cast<Uint32>(original->alen / static_cast<Uint32>(frameBytes));
    // Rounds in whole frames, then converts to bytes, so the cut never splits a frame. With 16-bit
    // stereo (4 bytes a frame), 44100 frames at pitch 2 become 22050 frames, or 88200 bytes.
    const auto wanted = static_cast<int>(std::lround(frames / static_cast<double>(pitch))) * frameBytes;
    std::vector<Uint8> padding(static_cast<size_t>(kResamplerPaddingFrames * frameBytes), 0);
    Mix_Chunk* out = nullptr;
    if (SDL_AudioStreamPut(stream, original->abuf, static_cast<int>(original->alen)) == 0 &&
        SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        int available = std::min(SDL_AudioStreamAvailable(stream), wanted);
        // At least one byte is requested, so an empty result does not depend on what a zero-sized
        // allocation returns.
        auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(std::max(available, 1))));
        int got = buffer ? SDL_AudioStreamGet(stream, buffer, available) : -1;
        if (got >= 0) {
            out = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
            if (out) {
                out->allocated = 1; // Mix_FreeChunk releases the buffer with SDL_free
                out->abuf = buffer;
                out->alen = static_cast<Uint32>(got);
                out->volume = MIX_MAX_VOLUME;
                // The chunk owns the buffer now; clearing the pointer turns the SDL_free below
                // into a no-op, while on the failure paths it still releases the buffer.
                buffer = nullptr;
            }
        }
        SDL_free(buffer);
    }
    SDL_FreeAudioStream(stream);
    return keep(out);
}

double MixerDevice::soundSeconds(Sound sound) const {
    Mix_Chunk* c = get(sound);
    if (!c || frequency_ <= 0 || channels_ <= 0)
        return 0.0;
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    // Chunks are held in the device's format, so bytes convert directly: 88200 bytes of 16-bit
    // stereo at 44100 Hz are 0.5 seconds.
    return static_cast<double>(c->alen) / bytesPerFrame / frequency_;
}

void MixerDevice::freeAll() {
    freeMusic();
    for (Mix_Chunk* c : sounds_)
        if (c)
            Mix_FreeChunk(c);
    sounds_.clear();
}

int MixerDevice::play(Sound sound, bool loop, float pan, float gain) {
    Mix_Chunk* c = get(sound);
    if (!c)
        return -1;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0)
        return -1;
    // A channel keeps the volume of whatever it played before, so it is set on each play.
    Mix_Volume(channel, toMixVolume(gain));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 leaves both at 255, and pan 0.5 gives left 128 and
    // right 255.
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return channel;
}

void MixerDevice::haltEffects() {
    Mix_HaltChannel(-1);
}

bool MixerDevice::channelPlaying(int channel) const {
    // Mix_Playing(-1) would count all busy channels, so the -1 that play returns on failure must
    // be caught first.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace engine::sdl
