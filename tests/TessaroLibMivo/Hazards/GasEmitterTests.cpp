// The gas vent: its phase from the random stream, switch-driven puffs tried every second update,
// steady puffs once the gas is out, its colours, the hiss it owns and hands over, and its end on
// every screen change.
#include "Hazards/GasEmitter.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Particle.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace GasEmitterTests {

namespace {

using LivingWorld::ListedOf;

constexpr s16 kVentX = 500;
constexpr s16 kVentY = 150;
constexpr s16 kSwitch = 9;
// Both hiss ids are indices into sSfxEntries_55C2A0, the form in which HeardIds reports sounds.
constexpr s32 kHissStart = 82;
constexpr s32 kHiss = 83;

class GasEmitterTest : public MinesWorldTest
{
protected:
    void SetUp() override
    {
        MinesWorldTest::SetUp();
        const FlatAnimRecord smoke = AnimRec_Mivo(kSmokeParticleAnimId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kSmokeParticleAnimId)).bytes,
                  static_cast<u32>(smoke.mResourceId));
        // These globals outlive a single test, so each test starts with no hiss owner, an empty
        // audio mask and the gas off.
        sMainGasEmitter_5BD4C8 = nullptr;
        sGasEmiterAudioMask_5BD4CC = 0;
        gGasOn_5C1C00 = 0;
    }

    void TearDown() override
    {
        // The vents must go before the check below, since it is their destruction that has to give
        // up the hiss. The pointer is then cleared by hand, so a failed check cannot leave a
        // dangling owner for the next test.
        ClearObjects();
        EXPECT_EQ(sMainGasEmitter_5BD4C8, nullptr) << "a destroyed vent still owns the hiss";
        sMainGasEmitter_5BD4C8 = nullptr;
        gGasOn_5C1C00 = 0;
        SwitchStates_Set_465FF0(kSwitch, 0);
        MinesWorldTest::TearDown();
    }

    // Lays out count records 20 units apart, all on the same switch and with the same colour, then
    // builds one vent from each. The world has to exist first, because BuildFrom picks its record
    // by index.
    std::vector<GasEmitter*> MakeVents(s32 count, s16 colour = 0)
    {
        std::vector<Fixtures::PathRecordDesc> records;
        for (s32 i = 0; i < count; ++i)
        {
            const s16 x = static_cast<s16>(kVentX + 20 * i);
            records.push_back(Fixtures::GasEmitterRecord(x, kVentY, x + 10, kVentY + 10, kSwitch, colour));
        }
        World(records);
        std::vector<GasEmitter*> vents;
        for (s32 i = 0; i < count; ++i)
        {
            vents.push_back(BuildFrom<GasEmitter, &GasEmitter::ctor_43CAA0>(static_cast<std::size_t>(i)));
        }
        return vents;
    }

    static std::size_t Puffs() { return ListedOf<Particle>().size(); }

    // One update of the vent without the particles' own; the frame then moves on.
    static void Step(GasEmitter* vent)
    {
        vent->vUpdate();
        ++sGnFrame_5C1B84;
    }
};

// Turns each recorded sound into its table index by subtracting the start of the table from the
// definition's pointer, keeping the order played. It also expects a left value of 127 for every
// sound.
std::vector<s32> HeardIds(const Fixtures::SoundCalls& sounds)
{
    std::vector<s32> ids;
    for (const auto& d : sounds.Definitions())
    {
        ids.push_back(static_cast<s32>(d.def - sSfxEntries_55C2A0));
        EXPECT_EQ(d.left, 127);
    }
    return ids;
}

TEST_F(GasEmitterTest, ItTakesItsPlaceSwitchAndColourFromItsRecordAndItsPhaseFromOneRandomByte)
{
    // The seed is copied before the vent is built, because construction moves it on. The byte at
    // the old seed gives the phase: a byte of 167 would give 167 & 3 = 3. The u8 cast below lets
    // seed 255 wrap to 0.
    const u8 seed = sRandomSeed_5D1E10;
    GasEmitter* vent = MakeVents(1, 3)[0];
    EXPECT_EQ(vent->Type(), MivoTypes::eNone_0);
    EXPECT_EQ(vent->mPhase, sRandomBytes_546744[seed] & 3);
    EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 1));
    EXPECT_EQ(vent->mToggle, 1);
    EXPECT_EQ(vent->mSwitchId, kSwitch);
    EXPECT_EQ(vent->mColour, 3);
    EXPECT_EQ(vent->mPosX.fpValue, FP(kVentX).fpValue);
    EXPECT_EQ(vent->mPosY.fpValue, FP(kVentY).fpValue);
    Destroy(vent);
    EXPECT_EQ(RecordAt(0)->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0) << "made again later";
}

TEST_F(GasEmitterTest, ARecordTooShortForItsSwitchIsFatal)
{
    Fixtures::PathRecordDesc cut = Fixtures::GasEmitterRecord(kVentX, kVentY, kVentX + 10, kVentY + 10, kSwitch, 0);
    // With the payload gone only the record's header remains, so the read at offset 16 is the one
    // that fails.
    cut.payload.clear();
    World({cut});
    auto* bare = mivo_new<GasEmitter>();
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_43CAA0(RecordAt(0), 0); });
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    mivo_delete_free_495540(bare);
}

TEST_F(GasEmitterTest, WithTheSwitchOnAndTheGasOffItDrawsAndMayPuffOnlyEverySecondUpdate)
{
    GasEmitter* vent = MakeVents(1)[0];
    // Switch off: no draw at all.
    u8 seed = sRandomSeed_5D1E10;
    for (s32 i = 0; i < 4; ++i)
    {
        Step(vent);
    }
    EXPECT_EQ(sRandomSeed_5D1E10, seed);
    EXPECT_EQ(Puffs(), 0u);

    SwitchStates_Set_465FF0(kSwitch, 1);
    // Fixes the starting parity whatever the idle updates left behind, so the even passes of the
    // loop are the ones that try.
    vent->mToggle = 1;
    std::size_t expected = 0;
    for (s32 i = 0; i < 40; ++i)
    {
        // Read before the step, since the vent uses the byte at this seed. On pass 0 a byte of 7
        // is odd and puffs, while 8 only moves the seed on by one; pass 1 leaves the seed alone.
        seed = sRandomSeed_5D1E10;
        const bool tries = (i % 2) == 0;
        const bool puffs = tries && sRandomBytes_546744[seed] % 2 == 1;
        Step(vent);
        if (puffs)
        {
            ++expected;
            // The smoke draws numbers of its own after the vent's one.
        }
        else
        {
            EXPECT_EQ(sRandomSeed_5D1E10, tries ? static_cast<u8>(seed + 1) : seed) << i;
        }
        EXPECT_EQ(Puffs(), expected) << i;
    }
    // Forty updates give twenty tries. The strict bounds prove that at least one try puffed and at
    // least one did not, so both outcomes were really exercised.
    EXPECT_GT(expected, 0u);
    EXPECT_LT(expected, 20u);
}

TEST_F(GasEmitterTest, WithTheGasOnPhasesZeroToThreePuffInFourDifferentFramesWithoutDrawing)
{
    std::vector<GasEmitter*> vents = MakeVents(4);
    gGasOn_5C1C00 = 1;
    sGnFrame_5C1B84 = 0;
    for (s32 i = 0; i < 4; ++i)
    {
        // Replaces the random phases with 0 to 3, one for each vent.
        vents[static_cast<std::size_t>(i)]->mPhase = i;
    }
    for (u32 frame = 0; frame < 8; ++frame)
    {
        for (s32 i = 0; i < 4; ++i)
        {
            // Puffs pile up over the frames because only the vents are updated, so each vent is
            // judged by the difference it makes.
            const std::size_t before = Puffs();
            vents[static_cast<std::size_t>(i)]->vUpdate();
            // A vent puffs when frame plus phase is a multiple of four: phase 0 in frames 0 and 4,
            // phase 1 in frames 3 and 7.
            const bool puffs = ((frame + static_cast<u32>(i)) & 3) == 0;
            EXPECT_EQ(Puffs() - before, puffs ? 1u : 0u) << "frame " << frame << " phase " << i;
        }
        // Moves on only after all four vents have run, so they share one frame number.
        ++sGnFrame_5C1B84;
    }
}

TEST_F(GasEmitterTest, EachColourTintsItsHalfScalePuffAndAnOutOfRangeColourPuffsNothing)
{
    const std::tuple<s16, u8, u8, u8> cases[] = {
        {0, 128, 128, 32}, {1, 128, 32, 32}, {2, 32, 128, 32}, {3, 32, 32, 128}, {4, 128, 128, 128},
    };
    gGasOn_5C1C00 = 1;
    for (const auto& [colour, r, g, b] : cases)
    {
        SCOPED_TRACE(colour);
        GasEmitter* vent = MakeVents(1, colour)[0];
        // Picks the phase that makes this very frame a puffing one, whatever the counter holds. At
        // frame 6 it is 4 - 2 = 2, and 6 + 2 = 8; at frame 4 the outer mask turns 4 into 0.
        vent->mPhase = static_cast<s32>((4 - (sGnFrame_5C1B84 & 3)) & 3);
        vent->vUpdate();
        const std::vector<Particle*> puffs = ListedOf<Particle>();
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->mRed, r);
        EXPECT_EQ(puffs[0]->mGreen, g);
        EXPECT_EQ(puffs[0]->mBlue, b);
        EXPECT_EQ(puffs[0]->mSpriteScale.fpValue, 0x8000);
        // Removes the puff and its vent, so the next colour again finds exactly one particle.
        ClearObjects();
    }

    // Colour 5: nothing spawns, yet it counts as a puff and starts the hiss.
    Fixtures::SoundCalls sounds;
    GasEmitter* vent = MakeVents(1, 5)[0];
    vent->mPhase = static_cast<s32>((4 - (sGnFrame_5C1B84 & 3)) & 3);
    vent->vUpdate();
    EXPECT_EQ(Puffs(), 0u);
    EXPECT_EQ(sMainGasEmitter_5BD4C8, vent);
}

TEST_F(GasEmitterTest, TheFirstPufferOwnsTheHissWhichOnlyItsOwnerStopsAndAnotherTakesOver)
{
    std::vector<GasEmitter*> vents = MakeVents(2);
    gGasOn_5C1C00 = 1;
    sGnFrame_5C1B84 = 0;
    // Equal phases make both vents puff in the same frame, so only the order of the calls decides
    // who owns the hiss.
    vents[0]->mPhase = 0;
    vents[1]->mPhase = 0;

    Fixtures::SoundCalls sounds;
    vents[0]->vUpdate();
    vents[1]->vUpdate();
    EXPECT_EQ(HeardIds(sounds), (std::vector<s32>{kHissStart, kHiss})) << "once, by the first";
    EXPECT_EQ(sMainGasEmitter_5BD4C8, vents[0]);
    // A nonzero mask set by hand shows whether a stop reached the sound: it must survive the other
    // vent's stop and destruction, and become 0 when the owner stops.
    sGasEmiterAudioMask_5BD4CC = 0x30;

    // Stopping or destroying the other vent leaves the hiss.
    vents[1]->vStopAudio();
    EXPECT_EQ(sMainGasEmitter_5BD4C8, vents[0]);
    Destroy(vents[1]);
    EXPECT_EQ(sMainGasEmitter_5BD4C8, vents[0]);
    EXPECT_EQ(sGasEmiterAudioMask_5BD4CC, 0x30);

    vents[0]->vStopAudio();
    EXPECT_EQ(sMainGasEmitter_5BD4C8, nullptr);
    EXPECT_EQ(sGasEmiterAudioMask_5BD4CC, 0);

    // The next puff starts it again.
    sounds.Clear();
    // Frame 4 is the next one in which phase 0 puffs.
    sGnFrame_5C1B84 = 4;
    vents[0]->vUpdate();
    EXPECT_EQ(HeardIds(sounds), (std::vector<s32>{kHissStart, kHiss}));
    EXPECT_EQ(sMainGasEmitter_5BD4C8, vents[0]);
}

TEST_F(GasEmitterTest, AScreenChangeEndsEveryVentAndTheOwnersEndStopsTheHiss)
{
    std::vector<GasEmitter*> vents = MakeVents(2);
    gGasOn_5C1C00 = 1;
    sGnFrame_5C1B84 = 0;
    // The second vent is made the owner, so ownership here comes from puffing and not from being
    // built first.
    vents[1]->mPhase = 0;
    vents[1]->vUpdate();
    ASSERT_EQ(sMainGasEmitter_5BD4C8, vents[1]);
    for (GasEmitter* vent : vents)
    {
        vent->vScreenChanged();
        EXPECT_TRUE(Dead(vent));
    }
    // The screen change only marks the vents dead; destroying the owner is what must clear the
    // pointer. The other vent is left for TearDown.
    Destroy(vents[1]);
    EXPECT_EQ(sMainGasEmitter_5BD4C8, nullptr);
}

} // namespace

} // namespace GasEmitterTests
