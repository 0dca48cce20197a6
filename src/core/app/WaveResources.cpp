/*
 * Turns a table of notes into complete WAVE files held in memory. On a sound's first request its
 * notes are mixed into one buffer of floating-point samples, which is then scaled to a common peak
 * and written as 16-bit samples behind a 44-byte header. The bytes stay in a cache guarded by a
 * mutex, and later requests for the sound return the same vector.
 */
#include "core/app/WaveResources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

namespace panlark
{

namespace
{

enum class Timbre
{
    Bell,   // inharmonic partials, long ring
    Mallet, // a wooden bar: the fundamental and a quick fourth partial
    Soft,   // a rounded tone with a gentle attack
    Beep,   // a plain tone with a short swell
    Whoosh, // noise swept through a filter
};

struct Note
{
    double start;     // seconds
    double frequency; // Hz; for Whoosh the filter's end frequency
    double length;    // seconds
    double level;     // 0 to 1
    Timbre timbre;
};

struct SoundDef
{
    const char* name;
    std::vector<Note> notes;
};

// Notes of the equal-tempered scale used below.
constexpr double C5 = 523.25, D5 = 587.33, E5 = 659.26, G4 = 392.00, G5 = 783.99, A5 = 880.00, C6 = 1046.50,
                 E6 = 1318.51, G6 = 1567.98, B4 = 493.88;

const std::vector<SoundDef>& SoundDefs()
{
    // The names must be upper case, as the lookup compares them with an upper-cased key. The
    // vector must stay one static object, because the lookup compares iterators from separate
    // calls.
    static const std::vector<SoundDef> defs = {
        {"ALERT", {{0.0, A5, 0.16, 0.7, Timbre::Beep}, {0.18, E5, 0.22, 0.7, Timbre::Beep}}},
        {"MALLETG", {{0.0, G5, 0.45, 0.9, Timbre::Mallet}}},
        {"MINIWHOOSH", {{0.0, 3200.0, 0.32, 0.8, Timbre::Whoosh}}},
        {"NICECHIME",
         {{0.0, C6, 0.9, 0.6, Timbre::Bell},
          {0.09, E6, 0.8, 0.5, Timbre::Bell},
          {0.18, G6, 0.8, 0.45, Timbre::Bell}}},
        {"SOUNDIMPORTFROMWEB",
         {{0.0, C5, 0.12, 0.6, Timbre::Soft},
          {0.1, E5, 0.12, 0.6, Timbre::Soft},
          {0.2, G5, 0.3, 0.6, Timbre::Soft}}},
        {"STARTSOUND",
         {{0.0, C5, 1.1, 0.45, Timbre::Soft},
          {0.0, E5, 1.1, 0.4, Timbre::Soft},
          {0.0, G5, 1.1, 0.35, Timbre::Soft}}},
        {"STARTSOUND2",
         {{0.0, G4, 0.5, 0.7, Timbre::Mallet},
          {0.14, C5, 0.5, 0.7, Timbre::Mallet},
          {0.28, E5, 0.5, 0.7, Timbre::Mallet},
          {0.42, G5, 0.9, 0.6, Timbre::Bell},
          {0.42, C6, 0.9, 0.3, Timbre::Bell}}},
        {"YOURTURN", {{0.0, E5, 0.7, 0.7, Timbre::Bell}, {0.45, C5, 0.9, 0.7, Timbre::Bell}}},
    };
    return defs;
}

// A small fixed noise source, so that every run makes the same bytes.
class CNoise
{
public:
    double Next()
    {
        // The unsigned product wraps at 32 bits, which the generator relies on. The upper 24 bits
        // are then mapped to the range from -1 up to just below 1.
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    uint32_t m_state = 12345u;
};

// Adds the note onto what the buffer already holds, so notes that overlap sound together. In
// NICECHIME the second note starts at 0.09 s, sample 1984, while the first still rings.
void AddNote(std::vector<double>& samples, const Note& note)
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    const size_t first = static_cast<size_t>(note.start * kWaveSampleRate);
    const size_t count = static_cast<size_t>(note.length * kWaveSampleRate);
    // Only ever grows the buffer: a note that ends before an earlier one must not cut that one
    // off.
    if (samples.size() < first + count)
        samples.resize(first + count, 0.0);
    // Made anew for each note, so a note's noise does not depend on the notes before it.
    CNoise noise;
    double filtered = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kWaveSampleRate;
        const double phase = twoPi * note.frequency * t;
        double value = 0.0;
        switch (note.timbre)
        {
        case Timbre::Bell:
            // The higher partials die away faster, so the tone grows purer as it rings.
            value = std::exp(-t * 4.0) * std::sin(phase) + 0.5 * std::exp(-t * 7.0) * std::sin(2.76 * phase) +
                    0.25 * std::exp(-t * 11.0) * std::sin(5.40 * phase);
            // Rises from zero over the first 3 ms, so that the note does not start with a click.
            value *= std::min(1.0, t / 0.003);
            break;
        case Timbre::Mallet:
            value = std::exp(-t * 9.0) * std::sin(phase) + 0.35 * std::exp(-t * 30.0) * std::sin(4.0 * phase);
            value *= std::min(1.0, t / 0.002);
            break;
        case Timbre::Soft:
            value = (std::sin(phase) + 0.2 * std::sin(2.0 * phase)) * std::min(1.0, t / 0.03) *
                    std::exp(-t * 2.5);
            break;
        case Timbre::Beep:
            value = (std::sin(phase) + 0.3 * std::sin(3.0 * phase)) * std::min(1.0, t / 0.01);
            break;
        case Timbre::Whoosh:
        {
            // A one-pole low-pass whose corner rises from 200 Hz to the note's frequency, under a
            // swell that peaks two thirds of the way through.
            const double progress = t / note.length;
            const double corner = 200.0 + (note.frequency - 200.0) * progress;
            // The smoothing factor stays between 0 and 1 for a positive corner: about 0.055 at 200
            // Hz and 0.6 at 3200 Hz.
            const double alpha = 1.0 - std::exp(-twoPi * corner / kWaveSampleRate);
            filtered += alpha * (noise.Next() - filtered);
            // The swell is zero at both ends of the note and fullest where progress to the power
            // 0.7 is 0.5, at about 0.37 of its length.
            value = filtered * std::sin(std::numbers::pi * std::pow(progress, 0.7)) * 2.5;
            break;
        }
        }
        // A short fade at the end, so that no note stops with a click.
        const double left = note.length - t;
        if (left < 0.01)
            value *= left / 0.01;
        samples[first + i] += note.level * value;
    }
}

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    // Lowest byte first, as WAVE files need: 22050 (0x5622) in two bytes becomes 22 56.
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag)
{
    // Takes exactly four characters without the terminator, hence the blank in "fmt ".
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<uint8_t> Synthesise(const SoundDef& def)
{
    std::vector<double> samples;
    for (const Note& note : def.notes)
        AddNote(samples, note);
    double peak = 0.0;
    for (double value : samples)
        peak = std::max(peak, std::abs(value));
    // Brings the loudest sample to 0.8 of full scale, so the notes' levels count only against each
    // other within a sound. Silence gets 0 rather than a division by zero.
    const double scale = peak > 0.0 ? 0.8 / peak : 0.0;

    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    PutLittleEndian(bytes, 36 + dataSize, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    // The length of the format fields that follow, up to the data tag.
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // PCM
    PutLittleEndian(bytes, 1, 2); // mono
    PutLittleEndian(bytes, kWaveSampleRate, 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must change
    // with the sample format.
    PutLittleEndian(bytes, kWaveSampleRate * 2, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataSize, 4);
    for (double value : samples)
    {
        // The peak of 0.8 becomes 26214.
        const auto sample = static_cast<int16_t>(std::lround(std::clamp(value * scale, -1.0, 1.0) * 32767.0));
        PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
    }
    return bytes;
}

} // namespace

const std::vector<wxString>& WaveResourceNames()
{
    static const std::vector<wxString> names = []
    {
        std::vector<wxString> list;
        for (const SoundDef& def : SoundDefs())
            list.push_back(def.name);
        return list;
    }();
    return names;
}

const std::vector<uint8_t>* FindWaveResource(const wxString& name)
{
    static std::mutex lock;
    static std::map<wxString, std::vector<uint8_t>> made;
    const wxString key = name.Upper();
    const auto def =
        std::ranges::find_if(SoundDefs(), [&](const SoundDef& sound) { return key == sound.name; });
    if (def == SoundDefs().end())
        return nullptr;
    // Held during the synthesis too, so two threads asking for one sound cannot both make it.
    std::lock_guard<std::mutex> guard(lock);
    auto found = made.find(key);
    if (found == made.end())
        found = made.emplace(key, Synthesise(*def)).first;
    // Valid after the lock is released: map entries do not move when others are added, and none is
    // erased or changed.
    return &found->second;
}

} // namespace panlark
