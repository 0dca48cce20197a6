#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The program's sounds, built into it: ALERT, MALLETG, MINIWHOOSH, NICECHIME, SOUNDIMPORTFROMWEB,
// STARTSOUND, STARTSOUND2 and YOURTURN. Each is synthesised from a few notes the first time it is
// asked for and kept as the bytes of a WAVE file (16-bit mono PCM, 22050 samples a second).
namespace panlark
{

inline constexpr int kWaveSampleRate = 22050;

// The names of the sounds, upper case.
const std::vector<wxString>& WaveResourceNames();

// The WAVE file of the sound of that name, letter case ignored ("StartSound2" finds
// STARTSOUND2); nullptr when no sound has the name.
const std::vector<uint8_t>* FindWaveResource(const wxString& name);

} // namespace panlark
