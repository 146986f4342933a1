#pragma once

// What the security door's and the boss switch's tests share: the panels' art in the heap, a
// voice-command buffer of the test's own, the controlled character, a word injector that speaks into
// the buffer as a guard or a boss would, and a timeline of what was heard frame by frame.

#include "Animation/AnimResources.hpp"
#include "Core/Voxcall.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Map/ObjectFactory.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/SecurityDoorFiles.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace VoicePanelTesting {

// The panels' rectangle, in the camera's cell (1, 0), and a point well inside it.
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
constexpr s16 kX2 = 560;
constexpr s16 kY2 = 180;
constexpr s16 kInsideX = 530;
constexpr s16 kInsideY = 150;
constexpr s16 kOutsideX = 600;

// A panel waits this long after it is built before it looks for a character.
constexpr s32 kStartDelay = 10;

// Something heard in a frame: a guard's or a boss's word, a sound effect or a music sequence.
struct Heard
{
    s32 frame;
    std::string what;

    bool operator==(const Heard&) const = default;

    friend void PrintTo(const Heard& h, std::ostream* os) { *os << "{frame " << h.frame << ": " << h.what << "}"; }
};

inline std::string GuardWord(s32 word, s16 pitch)
{
    return "guard word " + std::to_string(word) + " at 127 pitch " + std::to_string(pitch);
}

inline std::string BossWord(s32 word, s16 pitch)
{
    return "boss word " + std::to_string(word) + " at 127 pitch " + std::to_string(pitch);
}

inline std::string Effect(s32 id, s16 volume, s32 pitch)
{
    return "effect " + std::to_string(id) + " at " + std::to_string(volume) + " pitch " + std::to_string(pitch);
}

inline std::string Sequence(u16 row)
{
    return "sequence " + std::to_string(row) + " once at 127";
}

} // namespace VoicePanelTesting

class VoicePanelTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SecurityDoorAnimation()).bytes,
                  Fixtures::kSecurityDoorResourceId);
        mSavedVoxcall = pEventSystem_5BC11C;
        // First in the object list, as in the game: it updates before any panel or speaker.
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        mCharacter = Make(FP(VoicePanelTesting::kInsideX), FP(VoicePanelTesting::kInsideY));
        sControlledCharacter_5C1B8C = mCharacter;
        mSounds.Clear();
    }

    void TearDown() override
    {
        // The buffer goes with the objects and forgets itself; the engine's own comes back.
        LivingWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
    }

    // The world's one record, in the camera's cell; the level table's entry follows it, so that the
    // panel's destructor writes into it.
    void World(const Fixtures::PathRecordDesc& record)
    {
        UseWorld({}, {{}, {record}});
        *mLevelEntry = mData;
    }

    Path_TLV* Record(TlvTypes kind) { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(kind, 0); }
    u32 Info(TlvTypes kind) { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record(kind)); }

    // Built by its factory entry from the world's record, as on entering its camera.
    template <class T>
    T* Enter(TlvTypes kind, void (*factory)(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode))
    {
        Record(kind)->mFlags |= Path_TLV::kFlagExists;
        factory(Record(kind), &mPath, TlvItemInfoUnion{Info(kind)}, LoadMode::ConstructObject_0);
        const std::vector<T*> built = Fixtures::ObjectsOfClass<T>();
        return built.empty() ? nullptr : built.back();
    }

    // Back to frame 0 with a new, empty buffer, nothing heard and nothing to say, for the next
    // case of a table.
    void Restart()
    {
        Destroy(mVoxcall);
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        mHeard.clear();
        mScript.clear();
        sGnFrame_5C1B84 = 0;
    }

    // The word injector: the word is said in that frame, after the buffer's own update, as a
    // speaker further down the object list says it.
    void SayAt(s32 frame, s16 word) { mScript.push_back({frame, word}); }

    // Words said one after another from a frame on, gap frames apart.
    void SayFrom(s32 frame, const std::vector<s16>& words, s32 gap)
    {
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            SayAt(frame + static_cast<s32>(i) * gap, words[i]);
        }
    }

    // One frame of the main loop for the buffer, the script's speakers and the panel; what the
    // panel made heard joins the timeline under the frame.
    void Step(BaseGameObject* panel)
    {
        Events_Reset_Active_422DA0();
        mVoxcall->vUpdate();
        for (const Said& said : mScript)
        {
            if (said.frame == static_cast<s32>(sGnFrame_5C1B84))
            {
                mVoxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(said.word));
            }
        }
        panel->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        Collect();
        ++sGnFrame_5C1B84;
    }

    void StepUntil(BaseGameObject* panel, s32 frame)
    {
        while (static_cast<s32>(sGnFrame_5C1B84) < frame)
        {
            Step(panel);
        }
    }

    // Steps until the test holds, at most limit frames; the frame it held in, or -1.
    template <class Test>
    s32 StepUntilHolds(BaseGameObject* panel, Test&& holds, s32 limit = 2000)
    {
        for (s32 i = 0; i < limit; ++i)
        {
            Step(panel);
            if (holds())
            {
                return static_cast<s32>(sGnFrame_5C1B84) - 1;
            }
        }
        return -1;
    }

    static bool Shown(const BaseAnimatedWithPhysicsGameObject* panel)
    {
        return panel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render;
    }

    void PutCharacter(s16 x, s16 y)
    {
        mCharacter->mPosX = FP(x);
        mCharacter->mPosY = FP(y);
    }

    // What was heard from the frame on, in the order it was heard.
    std::vector<VoicePanelTesting::Heard> HeardFrom(s32 first) const
    {
        std::vector<VoicePanelTesting::Heard> from;
        for (const VoicePanelTesting::Heard& h : mHeard)
        {
            if (h.frame >= first)
            {
                from.push_back(h);
            }
        }
        return from;
    }

    std::vector<VoicePanelTesting::Heard> mHeard;
    Voxcall* mVoxcall = nullptr;
    LivingWorld::Living* mCharacter = nullptr;

private:
    struct Said
    {
        s32 frame;
        s16 word;
    };

    void Collect()
    {
        const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
        // Effects play through their definitions too: only the guards' and bosses' words are taken
        // here.
        for (const auto& d : mSounds.Definitions())
        {
            std::string heard;
            for (s32 i = 0; i < kGroxSpeakCount; ++i)
            {
                if (d.def == &sGroxVoxcallEntries_560868[i])
                {
                    heard = VoicePanelTesting::GuardWord(i, d.pitchMin);
                }
            }
            for (s32 i = 0; i < static_cast<s32>(std::size(sBostrelSpeakSfx)); ++i)
            {
                if (d.def == &sBostrelSpeakSfx[i])
                {
                    heard = VoicePanelTesting::BossWord(i, d.pitchMin);
                }
            }
            if (heard.empty())
            {
                continue;
            }
            EXPECT_EQ(d.left, 127);
            EXPECT_EQ(d.right, 127);
            EXPECT_EQ(d.pitchMin, d.pitchMax);
            mHeard.push_back({frame, heard});
        }
        for (const auto& e : mSounds.Effects())
        {
            EXPECT_EQ(e.scaleRaw, 0x10000) << "effects are played at full size";
            mHeard.push_back({frame, VoicePanelTesting::Effect(e.id, e.volume, e.pitch)});
        }
        for (const auto& s : mSounds.Sequences())
        {
            EXPECT_EQ(s.repeats, 1);
            EXPECT_EQ(s.left, 127);
            EXPECT_EQ(s.right, 127);
            mHeard.push_back({frame, VoicePanelTesting::Sequence(s.row)});
        }
        mSounds.Clear();
    }

    Fixtures::SoundCalls mSounds;
    std::vector<Said> mScript;
    Voxcall* mSavedVoxcall = nullptr;
};
