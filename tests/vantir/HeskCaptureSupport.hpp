#pragma once

// What SDL's disk driver captured of a first-game run: its 16-bit stereo frames mixed to mono,
// searched for the tones of the sample's level-1 bank at the pitches a sound was drawn from.

#include "Hero/HeskJexSounds.hpp"
#include "Sound/Sound.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace HeskCapture {

constexpr std::size_t kFrameBytes = 4; // 16-bit stereo
constexpr double kDeviceRate = 44100.0;
// Blocks of 4096 frames tell tones 10 Hz apart; a pitch range is searched in steps of a sixteenth
// of a semitone, which finds a drawn pitch within a fifth of a block's resolution.
constexpr std::size_t kBlock = 4096;
constexpr int kPitchStep = 8; // in 1/128 semitone

inline std::vector<double> MonoOf(const std::vector<std::uint8_t>& bytes)
{
    std::vector<double> mono(bytes.size() / kFrameBytes);
    for (std::size_t i = 0; i < mono.size(); ++i)
    {
        const std::uint8_t* at = bytes.data() + i * kFrameBytes;
        const auto left = static_cast<std::int16_t>(at[0] | at[1] << 8);
        const auto right = static_cast<std::int16_t>(at[2] | at[3] << 8);
        mono[i] = (left + right) / 2.0;
    }
    return mono;
}

// The strongest amplitude a Hann-windowed block of the frames [from, to) has at the frequency,
// blocks half overlapping.
inline double StrongestAt(const std::vector<double>& mono, std::size_t from, std::size_t to, double hz)
{
    const double coefficient = 2 * std::cos(2 * M_PI * hz / kDeviceRate);
    double strongest = 0;
    to = std::min(to, mono.size());
    for (std::size_t first = from; first + kBlock <= to; first += kBlock / 2)
    {
        double s1 = 0;
        double s2 = 0;
        for (std::size_t i = 0; i < kBlock; ++i)
        {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / (kBlock - 1));
            const double s = mono[first + i] * hann + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double power = std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2);
        // The window passes half of a steady tone.
        strongest = std::max(strongest, 2 * std::sqrt(power) / (kBlock * 0.5));
    }
    return strongest;
}

// A tone of the bank in [from, to), played at any pitch from low to high (1/128 semitone, either
// order): the strongest over that range.
inline double ToneIn(const std::vector<double>& mono, std::size_t from, std::size_t to,
                     const Fixtures::HeskSampleLevel1Tone& tone, int low, int high)
{
    const double hz = kDeviceRate / static_cast<double>(tone.period);
    double strongest = 0;
    for (int pitch = std::min(low, high);; pitch += kPitchStep)
    {
        const int at = std::min(pitch, std::max(low, high));
        strongest = std::max(strongest, StrongestAt(mono, from, to, hz * std::pow(2.0, at / (128.0 * 12.0))));
        if (at == std::max(low, high))
        {
            return strongest;
        }
    }
}

// Every tone of the sample's level-1 bank that a hero's sound can key: the walk's, the push's and
// the shrug's, then the run course's.
inline std::vector<const Fixtures::HeskSampleLevel1Tone*> HeroTones()
{
    std::vector<const Fixtures::HeskSampleLevel1Tone*> tones;
    for (const Fixtures::HeskSampleLevel1Tone& tone : Fixtures::kHeskSampleHeroTones)
    {
        tones.push_back(&tone);
    }
    for (const Fixtures::HeskSampleLevel1Tone& tone : Fixtures::kHeskSampleCourseTones)
    {
        tones.push_back(&tone);
    }
    return tones;
}

// The tone a definition of the program and note keys, or null.
inline const Fixtures::HeskSampleLevel1Tone* ToneOf(int program, int note)
{
    for (const Fixtures::HeskSampleLevel1Tone* tone : HeroTones())
    {
        if (tone->program == program && tone->note == note)
        {
            return tone;
        }
    }
    return nullptr;
}

// A definition the game played, as a run prints it: the frame, the hero's motion and animation
// frame then, the program and note, the volumes and pitches asked for and the definition's own.
struct SoundSeen
{
    int frame = -1;
    int motion = -1;
    int animationFrame = -1;
    int program = -1;
    int note = -1;
    int left = -1;
    int right = -1;
    int ownVolume = -1;
    int pitchMin = 0;
    int pitchMax = 0;
    int ownPitchMin = 0;
    int ownPitchMax = 0;

    // The volume it plays at and the pitch range the engine draws from, in 1/128 semitone.
    int Volume() const
    {
        return left ? left : ownVolume;
    }
    int Low() const
    {
        return pitchMin == kSfxOwnPitch ? ownPitchMin : pitchMin;
    }
    int High() const
    {
        return pitchMax == kSfxOwnPitch ? ownPitchMax : pitchMax;
    }
};

inline std::string SoundText(const SoundSeen& s)
{
    char text[200];
    std::snprintf(text, sizeof(text),
                  "frame %d motion %d animation frame %d: program %d note %d volume %d %d own volume %d pitch %d %d "
                  "own pitch %d %d",
                  s.frame, s.motion, s.animationFrame, s.program, s.note, s.left, s.right, s.ownVolume, s.pitchMin,
                  s.pitchMax, s.ownPitchMin, s.ownPitchMax);
    return text;
}

inline SoundSeen ParseSound(const std::string& line)
{
    SoundSeen s;
    std::sscanf(line.c_str(),
                "frame %d motion %d animation frame %d: program %d note %d volume %d %d own volume %d pitch %d %d "
                "own pitch %d %d",
                &s.frame, &s.motion, &s.animationFrame, &s.program, &s.note, &s.left, &s.right, &s.ownVolume,
                &s.pitchMin, &s.pitchMax, &s.ownPitchMin, &s.ownPitchMax);
    return s;
}

// The body-sound or voice record of the first game's table a definition is, or -1.
inline int RecordOf(const SoundSeen& s)
{
    for (std::size_t i = 0; i < Hesk::sEnvironment_sfx_table.size(); ++i)
    {
        const Hesk::SfxDefinition& def = Hesk::sEnvironment_sfx_table[i];
        if (def.mProgram == s.program && def.mNote == s.note && def.mDefaultVolume == s.ownVolume &&
            def.mPitchMin == s.ownPitchMin && def.mPitchMax == s.ownPitchMax)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The capture's bytes [from, to) that hold the sounds a frame started.
struct Window
{
    int frame = -1;
    std::size_t from = 0;
    std::size_t to = 0;
};

inline std::string WindowText(const Window& w)
{
    return "frame " + std::to_string(w.frame) + " from " + std::to_string(w.from) + " to " + std::to_string(w.to);
}

inline Window ParseWindow(const std::string& line)
{
    Window w;
    std::sscanf(line.c_str(), "frame %d from %zu to %zu", &w.frame, &w.from, &w.to);
    return w;
}

} // namespace HeskCapture
