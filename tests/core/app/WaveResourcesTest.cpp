/*
 * Checks the sounds built into the program by reading their bytes as WAV files, and checks how
 * they are looked up by name. Header fields are read at fixed offsets, which fit a 44-byte header
 * with the sample data directly behind it.
 */
#include "core/app/WaveResources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wave_resources_test
{

namespace
{

// Puts a little-endian number together from its highest byte down: 10 27 (hex) gives 0x27, then
// 0x2710, which is 10000. The caller keeps at + size within the bytes, and size at most 4.
uint32_t Read(const std::vector<uint8_t>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

} // namespace

TEST(WaveResources, EverySoundIsAPlayableWaveFile)
{
    ASSERT_EQ(panlark::WaveResourceNames().size(), 8u);
    for (const wxString& name : panlark::WaveResourceNames())
    {
        SCOPED_TRACE(name);
        const std::vector<uint8_t>* wave = panlark::FindWaveResource(name);
        ASSERT_TRUE(wave);
        // Stops here on a short file, since the reads below do not check their offsets.
        ASSERT_GT(wave->size(), 44u);
        EXPECT_EQ(std::memcmp(wave->data(), "RIFF", 4), 0);
        EXPECT_EQ(Read(*wave, 4, 4), wave->size() - 8);
        EXPECT_EQ(std::memcmp(wave->data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(Read(*wave, 20, 2), 1u) << "PCM";
        EXPECT_EQ(Read(*wave, 22, 2), 1u) << "mono";
        EXPECT_EQ(Read(*wave, 24, 4), static_cast<uint32_t>(panlark::kWaveSampleRate));
        EXPECT_EQ(Read(*wave, 34, 2), 16u);
        EXPECT_EQ(std::memcmp(wave->data() + 36, "data", 4), 0);
        const uint32_t dataSize = Read(*wave, 40, 4);
        EXPECT_EQ(dataSize, wave->size() - 44);
        const double seconds = dataSize / 2.0 / panlark::kWaveSampleRate;
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 2.0);
        // Loud enough to hear, never clipped.
        int peak = 0;
        // The cast restores the sign of a sample: 0xFFFF is read as 65535 and becomes -1.
        for (size_t at = 44; at + 1 < wave->size(); at += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(Read(*wave, at, 2))));
        EXPECT_GT(peak, 20000);
        EXPECT_LT(peak, 32767);
    }
}

TEST(WaveResources, NamesAreFoundInAnyLetterCase)
{
    // The pointers are compared, so both spellings must lead to the same stored sound.
    EXPECT_EQ(panlark::FindWaveResource("StartSound2"), panlark::FindWaveResource("STARTSOUND2"));
    EXPECT_NE(panlark::FindWaveResource("startsound2"), panlark::FindWaveResource("STARTSOUND"));
    EXPECT_EQ(panlark::FindWaveResource("NOSUCHSOUND"), nullptr);
    EXPECT_EQ(panlark::FindWaveResource(""), nullptr);
}

} // namespace wave_resources_test
