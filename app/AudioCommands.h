// Playscript commands that listen without a speaker: record what the player hears to a WAV
// file (through the same mix bus as the audio device) and check its loudness, its clipping, a
// ratio to an earlier recording, and whether a clip stands out of the rest of the mix.
#pragma once

namespace bk {
class Driver;
void RegisterAudioCommands(Driver& driver);
}  // namespace bk
