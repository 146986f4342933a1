#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/Types.hpp"
#include "Sound/Sound.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace HeskSoundTestSupport {

// A definition as the engine got it: the converted record and the volumes and pitches asked.
struct PlayedDefinition
{
    s32 bank;
    s32 program;
    s32 note;
    s32 defaultVolume;
    s16 ownPitchMin;
    s16 ownPitchMax;
    s16 left;
    s16 right;
    s16 pitchMin;
    s16 pitchMax;

    bool operator==(const PlayedDefinition&) const = default;

    friend void PrintTo(const PlayedDefinition& d, std::ostream* os)
    {
        *os << "{bank " << d.bank << ", program " << d.program << ", note " << d.note << ", default " << d.defaultVolume
            << ", own pitch " << d.ownPitchMin << ".." << d.ownPitchMax << ", volume " << d.left << "/" << d.right
            << ", pitch " << d.pitchMin << ".." << d.pitchMax << "}";
    }
};

struct StartedSequence
{
    u16 row;
    s16 repeats;
    s16 left;
    s16 right;

    bool operator==(const StartedSequence&) const = default;

    friend void PrintTo(const StartedSequence& s, std::ostream* os)
    {
        *os << "{row " << s.row << ", repeats " << s.repeats << ", volume " << s.left << "/" << s.right << "}";
    }
};

inline std::vector<PlayedDefinition> sHeskPlayedDefinitions;
inline std::vector<StartedSequence> sHeskStartedSequences;

// The definition observer sees a temporary record (the first game converts on every play), so its
// contents are copied at once.
inline void RecordHeskDefinition(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    sHeskPlayedDefinitions.push_back({def->mBlockIdx, def->mProgram, def->mNote, def->mDefaultVolume, def->mPitchMin,
                                      def->mPitchMax, left, right, pitchMin, pitchMax});
}

inline void RecordHeskSequence(u16 row, s16 repeats, s16 left, s16 right)
{
    sHeskStartedSequences.push_back({row, repeats, left, right});
}

// Records the definitions and sequences the first game's sound code asks of the engine, with an
// object list for the objects it makes (destroyed again at the end).
class HeskSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sHeskPlayedDefinitions.clear();
        sHeskStartedSequences.clear();
        Sound_SetDefinitionObserverForTests(&RecordHeskDefinition);
        Sound_SetSequenceObserverForTests(&RecordHeskSequence);
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    }

    void TearDown() override
    {
        auto* list = Hesk::gBaseGameObject_list_9F2DF0;
        while (!list->IsEmpty())
        {
            Hesk::BaseGameObject* obj = list->ItemAt(0);
            list->RemoveAt_SwapLast(0);
            obj->Vdtor(1);
        }
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Sound_SetDefinitionObserverForTests(nullptr);
        Sound_SetSequenceObserverForTests(nullptr);
        sHeskPlayedDefinitions.clear();
        sHeskStartedSequences.clear();
    }

    const std::vector<PlayedDefinition>& Played() const { return sHeskPlayedDefinitions; }
    const std::vector<StartedSequence>& Started() const { return sHeskStartedSequences; }
    void ForgetSounds()
    {
        sHeskPlayedDefinitions.clear();
        sHeskStartedSequences.clear();
    }
};

} // namespace HeskSoundTestSupport
