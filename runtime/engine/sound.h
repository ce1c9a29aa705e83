// Sound effects and music through SDL_mixer: sounds are chunks played on
// mixing channels, music is one piece at a time with one global volume.
//
// Handles are the chunk and music pointers themselves, live (live_handles.h)
// from their load until closewindow frees them. Only live handles of the
// right kind are played; anything else (nil, a number, an image, music where
// a sound belongs, a freed sound) arrives as a null handle.
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <string>

namespace vexo::engine {

Mix_Chunk* loadsound(const std::string& filename);
void playsound(Mix_Chunk* sound, int32_t volume, int32_t channel, int32_t loop);
Mix_Music* loadmusic(const std::string& filename);
void playmusic(Mix_Music* music, int32_t volume, int32_t loop);
void pausemusic();
void resumemusic();

// The window's share of closing: halts the music and frees lastMusic and
// lastSound (the handles the last loadsound and loadmusic gave), which then
// count as null.
void releaseLastSoundAndMusic();

// As a resume goes live: the sounds and the music its catch-up started play
// on from where they had reached, the music paused if it was paused.
void playCaughtUpSoundAndMusic();

}  // namespace vexo::engine
