/*
 * Builds wells from level records and checks what they read, when they blow leaves, how they end
 * and which files they load. A test first lays out its records with World, then Record finds one
 * on the path and Build constructs the well from it. Leaves end up in the global object list,
 * where TakeLeaves collects and destroys them so that the next count starts from none. The switch
 * states and the wells' random index are global too, so the tests set them just before the updates
 * that depend on them.
 */
#include "Mechanisms/Well.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Leaf.hpp"
#include "Map/ObjectFactory.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/WellFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WellTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::Half;

// The well, in the camera's cell (1, 0).
constexpr s16 kX1 = 500;
constexpr s16 kX2 = 530;
constexpr s16 kY1 = 150;
constexpr s16 kY2 = 205;
constexpr s16 kSwitch = 12;

// The start is not zero and differs per axis, so a leaf point read without the offset, or with the
// axes swapped, gives a wrong number: 30 and 40 must become 130 and 60.
constexpr s16 kHeroStartX = 100;
constexpr s16 kHeroStartY = 20;

// The first index whose shared random byte is below 10, and the first whose byte is not.
s32 FirstIndex(bool below)
{
    // One pass over the 256 table entries; -1 would mean that no byte qualifies. The full-turn
    // check further down expects ten bytes below 10, so both kinds exist.
    for (s32 i = 0; i < 256; ++i)
    {
        // Comparing the two truth values lets the same loop look for a byte below 10 or for one
        // that is not.
        if ((sRandomBytes_546744[i] < 10) == below)
        {
            return i;
        }
    }
    return -1;
}

class WellTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mData.jexStartX = kHeroStartX;
        mData.jexStartY = kHeroStartY;
    }

    void World(const std::vector<Fixtures::PathRecordDesc>& records)
    {
        // The records go into the second of the two lists and the first stays empty. The level
        // entry is then overwritten with mData, which is how the hero start chosen in SetUp
        // reaches wells built after this call.
        UseWorld({}, {{}, records});
        *mLevelEntry = mData;
    }

    Path_TLV* Record(s32 index = 0)
    {
        Path_TLV* tlv = mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0);
        // The walk also ends when the records run out, so an index past the last one yields null.
        for (s32 i = 0; i < index && tlv; ++i)
        {
            tlv = Path::Next_TLV_4DB6A0(tlv);
        }
        return tlv;
    }
    s32 Info(s32 index = 0) { return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Record(index))); }

    // Built as the factory builds it, at x1 and y1 + 5.
    Well* Build(s32 index = 0)
    {
        // Needs World to have run, since both the record and its info are looked up in the path.
        // The caller owns the well and ends it with Destroy.
        Path_TLV* tlv = Record(index);
        auto* well = mivo_new<Well>();
        well->ctor_4E2BE0(tlv, FP(tlv->mTopLeft.x), FP(tlv->mTopLeft.y + 5), Info(index));
        return well;
    }

    Well* Local(const Fixtures::LocalWellFields& fields, s16 x1 = kX1, s16 x2 = kX2)
    {
        // Each call replaces the world with one that holds a single record, so tests that call
        // this in a loop destroy the previous well first.
        World({Fixtures::LocalWellRecord(x1, kY1, x2, kY2, fields)});
        return Build();
    }

    Well* Express(const Fixtures::ExpressWellFields& fields, s16 x1 = kX1, s16 x2 = kX2)
    {
        World({Fixtures::ExpressWellRecord(x1, kY1, x2, kY2, fields)});
        return Build();
    }

    // A switch of 0 means that no switch holds the leaves back, so the default well here may blow
    // on any frame.
    static Fixtures::LocalWellFields Leafy(s16 switchId = 0, s16 scale = 0)
    {
        Fixtures::LocalWellFields f;
        f.switchId = switchId;
        f.scale = scale;
        f.emitLeaves = 1;
        return f;
    }

    // One leaf as the well asked for it: where it starts, the velocity before the leaf's own
    // scaling, and its scale. The defaulted comparison is exact, with no tolerance for rounding.
    struct Blown
    {
        FixedPoint x;
        FixedPoint y;
        FixedPoint vx;
        FixedPoint vy;
        FixedPoint scale;
        bool operator==(const Blown&) const = default;
        // GoogleTest finds this printer by argument-dependent lookup. Positions and speeds are
        // 16.16 fixed point and are divided by 65536 to read as plain numbers, while the scale
        // stays raw, so half shows as 0x8000.
        friend void PrintTo(const Blown& b, std::ostream* os)
        {
            *os << "{" << b.x.fpValue / 65536.0 << ", " << b.y.fpValue / 65536.0 << ", v " << b.vx.fpValue / 65536.0
                << ", " << b.vy.fpValue / 65536.0 << ", scale 0x" << std::hex << b.scale.fpValue << std::dec << "}";
        }
    };

    // The leaves made so far, taken off the list.
    static std::vector<Blown> TakeLeaves()
    {
        std::vector<Blown> leaves;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (auto* leaf = dynamic_cast<Leaf*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
            {
                // The leaf scales the velocity it is given.
                leaves.push_back({leaf->mPosX, leaf->mPosY, FP_Divide(leaf->mVelocityX, leaf->mSpriteScale),
                                  FP_Divide(leaf->mVelocityY, leaf->mSpriteScale), leaf->mSpriteScale});
                // The values are copied out above first, because the leaf is gone after this.
                Destroy(leaf);
                // The list has closed up over the destroyed leaf, so the same index holds an
                // object not looked at yet. Without stepping back, that one would be skipped.
                --i;
            }
        }
        return leaves;
    }

    // Updates of the well with the index at a byte below 10 each time: leaves made.
    static std::size_t LeavesOnLuckyFrames(Well* well, s32 frames)
    {
        std::size_t made = 0;
        for (s32 i = 0; i < frames; ++i)
        {
            // The update moves the index on, so it is put back before each frame. The draw is then
            // lucky every time, and a missing leaf can only mean that the well was not allowed to
            // blow.
            sWellRndSeed_563AA0 = static_cast<u8>(FirstIndex(true));
            Frame(well);
            made += TakeLeaves().size();
        }
        return made;
    }
};

TEST_F(WellTest, ALocalWellReadsItsScaleSwitchAndLeaves)
{
    Fixtures::LocalWellFields f = Leafy(kSwitch, 1);
    f.leafX = 30;
    f.leafY = 40;
    Well* well = Local(f);
    EXPECT_EQ(well->Type(), MivoTypes::eWell_147);
    EXPECT_EQ(well->mTlvInfo, Info());
    EXPECT_EQ(well->mSwitchId, kSwitch);
    // A scale other than 0 gives half size: 1 here, and also -2 in the test of a leaf's start. A
    // scale of 0 gives full size.
    EXPECT_EQ(well->mLeafScale, Half());
    EXPECT_EQ(well->mEmitLeaves, 1);
    // Relative to the path's hero start.
    EXPECT_EQ(well->mLeafX, FP(30 + kHeroStartX));
    EXPECT_EQ(well->mLeafY, FP(40 + kHeroStartY));
    EXPECT_FALSE(well->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(well->mFlags.Get(BaseGameObject::kDrawable));
}

TEST_F(WellTest, AnExpressWellReadsItsLeavesAndExitSpeedsFromItsOwnFields)
{
    Fixtures::ExpressWellFields f;
    f.scale = 0;
    f.switchId = kSwitch;
    f.shotX = 250;
    f.shotY = -150;
    f.emitLeaves = 1;
    f.leafX = 7;
    // With the hero start added these become 107 and 29, which the small target numbers below
    // cannot produce if the wrong layout is read.
    f.leafY = 9;
    // The local well's leaf fields lie where the express well keeps its targets.
    f.off = {1, 2, 3, 4};
    Well* well = Express(f);
    EXPECT_EQ(well->mSwitchId, kSwitch);
    EXPECT_EQ(well->mLeafScale, FP(1));
    // The record holds hundredths: 250 gives a speed of 2.5 and -150 gives -1.5, so the sign has
    // to survive the read.
    EXPECT_EQ(well->mExitXSpeed, FP_Divide(FP(250), FP(100)));
    EXPECT_EQ(well->mExitYSpeed, FP_Divide(FP(-150), FP(100)));
    EXPECT_EQ(well->mEmitLeaves, 1);
    EXPECT_EQ(well->mLeafX, FP(7 + kHeroStartX));
    EXPECT_EQ(well->mLeafY, FP(9 + kHeroStartY));
}

// Each axis falls back on its own. A leafX of 1 with a leafY of 0 gives x = 1 + 100 = 101 but y =
// 150 + 5 = 155.
TEST_F(WellTest, ALeafPointOfZeroOrLessIsTheRecordsMiddleWidenedOrTheWellsOwnY)
{
    struct Case
    {
        s16 x1;
        s16 x2;
        s16 leafX;
        s16 leafY;
        s32 x;
        s32 y;
    };
    // Both divisions drop the remainder. A width of 23 gives 40 and then 20, so x is 120; a width
    // of 30 gives 1200 / 23 = 52 and then 26, so x is 526; a width of 1 gives 1 and then 0, so x
    // stays at 500.
    const Case cases[] = {
        // x1 + ((x2 - x1) * 40 / 23) / 2.
        {100, 123, 0, 0, 120, kY1 + 5},
        {500, 530, -3, -1, 526, kY1 + 5},
        {500, 501, 0, 0, 500, kY1 + 5},
        {500, 530, 1, 0, 1 + kHeroStartX, kY1 + 5},
        {500, 530, 0, 1, 526, 1 + kHeroStartY},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2 << " leaf " << c.leafX << ", " << c.leafY);
        Fixtures::LocalWellFields local = Leafy();
        local.leafX = c.leafX;
        local.leafY = c.leafY;
        Well* well = Local(local, c.x1, c.x2);
        EXPECT_EQ(well->mLeafX, FP(c.x));
        EXPECT_EQ(well->mLeafY, FP(c.y));
        Destroy(well);

        // The express well keeps its leaf point elsewhere in its record but must fall back in the
        // same way, so the expected numbers are shared.
        Fixtures::ExpressWellFields express;
        express.emitLeaves = 1;
        express.leafX = c.leafX;
        express.leafY = c.leafY;
        well = Express(express, c.x1, c.x2);
        EXPECT_EQ(well->mLeafX, FP(c.x));
        EXPECT_EQ(well->mLeafY, FP(c.y));
        Destroy(well);
    }
}

TEST_F(WellTest, LeavesBlowOnlyFromAWellThatEmitsThemWhileItsSwitchAllows)
{
    struct Case
    {
        const char* what;
        s16 emit;
        s16 switchId;
        s8 switchValue;
        bool blows;
    };
    // The emit flag counts only when it is exactly 1, while the switch counts for any value but 0,
    // negative ones included. With switch 0 the value is not asked for.
    const Case cases[] = {
        {"emits, no switch", 1, 0, 0, true},
        {"emits, switch on", 1, kSwitch, 1, true},
        {"emits, switch at another non-zero value", 1, kSwitch, -3, true},
        {"emits, switch off", 1, kSwitch, 0, false},
        {"does not emit", 0, 0, 0, false},
        {"does not emit, switch on", 0, kSwitch, 1, false},
        {"emit flag of 2", 2, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Switch states are global and outlive a well, so each case sets its own value, even where
        // the well names no switch.
        SwitchStates_Set_465FF0(static_cast<u16>(kSwitch), c.switchValue);
        for (bool express : {false, true})
        {
            Well* well = nullptr;
            if (express)
            {
                Fixtures::ExpressWellFields f;
                f.emitLeaves = c.emit;
                f.switchId = c.switchId;
                well = Express(f);
            }
            else
            {
                Fixtures::LocalWellFields f = Leafy(c.switchId);
                f.emitLeaves = c.emit;
                well = Local(f);
            }
            // Four lucky frames give four leaves or none at all; a number in between would mean
            // that something other than the flag and the switch held one back.
            EXPECT_EQ(LeavesOnLuckyFrames(well, 4), c.blows ? 4u : 0u) << (express ? "express" : "local");
            Destroy(well);
        }
    }
}

TEST_F(WellTest, ALeafStartsAtTheLeafPointBlownUpAndRightAtTheLeafScale)
{
    for (s16 scale : {s16{0}, s16{1}, s16{-2}})
    {
        SCOPED_TRACE(scale);
        Fixtures::LocalWellFields f = Leafy(0, scale);
        f.leafX = 30;
        f.leafY = 40;
        Well* well = Local(f);
        sWellRndSeed_563AA0 = static_cast<u8>(FirstIndex(true));
        Frame(well);
        // The velocity is the same for each scale because TakeLeaves divides the leaf's scaling
        // out again. At half scale the leaf itself carries 1 and -10, which come back as 2 and
        // -20. A negative y speed goes up.
        const std::vector<Blown> expected = {
            {FP(130), FP(60), FP(2), FP(-20), scale ? Half() : FP(1)},
        };
        EXPECT_EQ(TakeLeaves(), expected);
        Destroy(well);
    }
}

TEST_F(WellTest, TheWellsOwnRandomIndexStartsAtFourIsSharedAndMovesOnlyWhenTheWellMayBlow)
{
    EXPECT_EQ(sWellRndSeed_563AA0, 4) << "as the program starts";

    // The first well has no switch and may always blow; the second depends on its switch. Turning
    // that switch decides whether one or two draws happen in a frame.
    World({Fixtures::LocalWellRecord(kX1, kY1, kX2, kY2, Leafy()),
           Fixtures::LocalWellRecord(600, kY1, 630, kY2, Leafy(kSwitch))});
    Well* first = Build(0);
    Well* second = Build(1);

    struct Case
    {
        s32 index;
        bool switchOn;
        s32 leaves; // of the two wells this frame
        s32 after;
    };
    const s32 lucky = FirstIndex(true);
    const s32 unlucky = FirstIndex(false);
    // A draw moves the index by one whether or not it makes a leaf, so the index afterwards counts
    // the draws. From an unlucky index with the switch on, the first well makes nothing, yet the
    // second still reads the following byte.
    const Case cases[] = {
        // Both draw: the first the byte at the index, the second the next.
        {lucky, true, sRandomBytes_546744[(lucky + 1) & 0xFF] < 10 ? 2 : 1, (lucky + 2) & 0xFF},
        {unlucky, true, sRandomBytes_546744[(unlucky + 1) & 0xFF] < 10 ? 1 : 0, (unlucky + 2) & 0xFF},
        // The second's switch is off: only the first draws.
        {lucky, false, 1, (lucky + 1) & 0xFF},
        {unlucky, false, 0, (unlucky + 1) & 0xFF},
        // The index wraps from 255 to 0.
        {255, false, sRandomBytes_546744[255] < 10 ? 1 : 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << (c.switchOn ? " on" : " off"));
        SwitchStates_Set_465FF0(static_cast<u16>(kSwitch), c.switchOn ? 1 : 0);
        sWellRndSeed_563AA0 = static_cast<u8>(c.index);
        Events_Reset_Active_422DA0();
        // The order matters: the first well takes the byte at the index and the second takes the
        // one after it, as the expected counts assume.
        first->vUpdate();
        second->vUpdate();
        EXPECT_EQ(static_cast<s32>(TakeLeaves().size()), c.leaves);
        EXPECT_EQ(sWellRndSeed_563AA0, c.after);
    }

    // Over a whole turn of the table a well blows exactly on the ten bytes below 10.
    SwitchStates_Set_465FF0(static_cast<u16>(kSwitch), 0);
    // 256 draws read each byte of the table once, and the 8-bit index comes back to where it
    // began: (4 + 256) & 0xFF is 4.
    sWellRndSeed_563AA0 = 4;
    std::size_t leaves = 0;
    for (s32 i = 0; i < 256; ++i)
    {
        Frame(first);
        leaves += TakeLeaves().size();
    }
    EXPECT_EQ(leaves, 10u);
    EXPECT_EQ(sWellRndSeed_563AA0, 4);
}

TEST_F(WellTest, ADeathResetOrAScreenChangeEndsItAndItsRecordIsBuiltAgain)
{
    {
        Well* well = Local(Leafy());
        Path_TLV* record = Record();
        // Both flags are raised by hand so that their clearing can be seen.
        record->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
        RaisedLastFrame(kEventDeathReset, well);
        sWellRndSeed_563AA0 = static_cast<u8>(FirstIndex(true));
        well->vUpdate();
        EXPECT_TRUE(well->mFlags.Get(BaseGameObject::kDead));
        // On a death reset the update itself gives the record back, before the well is destroyed.
        EXPECT_EQ(record->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
        EXPECT_EQ(TakeLeaves().size(), 1u) << "the update goes on";
        Destroy(well);
    }
    // Neither the current path nor path 2 as the next one keeps the well: a screen change ends it
    // even within its own path.
    for (s16 nextPath : {gMap_5C3030.currentPath, s16{2}})
    {
        Well* well = Local(Leafy());
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = nextPath;
        well->vScreenChanged();
        EXPECT_TRUE(well->mFlags.Get(BaseGameObject::kDead));
        Path_TLV* record = Record();
        // Set after the screen change, so it is the destruction that has to clear the flags. The
        // record's state of 3 must come through untouched.
        record->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
        record->mTlvState = 3;
        Destroy(well);
        EXPECT_EQ(record->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
        EXPECT_EQ(record->mTlvState, 3);
    }
    // A well of no record leaves the records alone.
    Well* well = Local(Leafy());
    Path_TLV* record = Record();
    record->mFlags |= Path_TLV::kFlagExists;
    // An info of -1 stands for no record, so the destruction has nothing to give back and the flag
    // raised above stays.
    well->mTlvInfo = -1;
    Destroy(well);
    EXPECT_EQ(record->mFlags & Path_TLV::kFlagExists, Path_TLV::kFlagExists);
}

TEST_F(WellTest, ARecordTooShortForAFieldTheWellNeedsIsFatalAndBuildsNothing)
{
    struct Case
    {
        const char* what;
        Fixtures::PathRecordDesc record;
        std::size_t payload;
        const char* says; // empty: built
    };
    Fixtures::ExpressWellFields express;
    express.emitLeaves = 1;
    Fixtures::LocalWellFields noLeaves;
    // The offset in a message counts from the start of the record, whose header takes 16 bytes: a
    // payload of 20 ends at 36, the first field missing. The well without leaves passes with 18,
    // which ends right behind its emit flag at 32.
    const Case cases[] = {
        {"local well without room for its leaf point", Fixtures::LocalWellRecord(kX1, kY1, kX2, kY2, Leafy()), 20,
         "too short for its field at 36"},
        {"local well without leaves needs no leaf point", Fixtures::LocalWellRecord(kX1, kY1, kX2, kY2, noLeaves), 18,
         ""},
        {"local well without its emit flag", Fixtures::LocalWellRecord(kX1, kY1, kX2, kY2, noLeaves), 16,
         "too short for its field at 32"},
        {"express well without its leaf point", Fixtures::ExpressWellRecord(kX1, kY1, kX2, kY2, express), 32,
         "too short for its field at 48"},
        {"express well without its exit target", Fixtures::ExpressWellRecord(kX1, kY1, kX2, kY2, express), 8,
         "too short for its field at 24"},
        {"header only", Fixtures::ExpressWellRecord(kX1, kY1, kX2, kY2, express), 0, "too short for its field at 16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::PathRecordDesc record = c.record;
        record.payload.resize(c.payload);
        World({record});
        // Only the memory is taken here; the constructor runs inside FatalOf, which hands back the
        // text of the fatal error.
        auto* bare = mivo_new<Well>();
        const std::string message = FatalOf([&] { bare->ctor_4E2BE0(Record(), FP(kX1), FP(kY1 + 5), Info()); });
        if (*c.says)
        {
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            // The message names the record's own corner, so y is 150 and not the 155 passed to the
            // constructor.
            EXPECT_NE(message.find("kind " + std::to_string(record.kind) + " at (500, 150)"), std::string::npos)
                << message;
            EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 0) << "nothing was built";
            // The constructor stopped before the object joined the list, so its memory is freed
            // directly instead of through Destroy.
            mivo_delete_free_495540(bare);
        }
        else
        {
            EXPECT_EQ(message, "");
            Destroy(bare);
        }
    }
}

TEST_F(WellTest, TheFactoryBuildsBothKindsAtTheRecordsCornerFiveBelowItsTop)
{
    Fixtures::ExpressWellFields express;
    express.emitLeaves = 1;
    World({Fixtures::LocalWellRecord(kX1, kY1, kX2, kY2, Leafy()),
           Fixtures::ExpressWellRecord(600, 160, 630, kY2, express)});
    for (s32 index : {0, 1})
    {
        SCOPED_TRACE(index);
        Path_TLV* tlv = Record(index);
        const TlvItemInfoUnion info{static_cast<u32>(Info(index))};
        if (tlv->mTlvType == TlvTypes::ExpressWell_8)
        {
            Factory_ExpressWell_4D7D90(tlv, &mPath, info, LoadMode::ConstructObject_0);
        }
        else
        {
            // The local well's record goes through this factory, whatever its name suggests.
            Factory_WellExpress_4D7E60(tlv, &mPath, info, LoadMode::ConstructObject_0);
        }
        const std::vector<Well*> wells = Fixtures::ObjectsOfType<Well>(MivoTypes::eWell_147);
        ASSERT_EQ(wells.size(), 1u);
        // The corners at y 150 and 160 give default leaf heights of 155 and 165.
        EXPECT_EQ(wells[0]->mTlvInfo, static_cast<s32>(info.all));
        // The leaves' default height is the y it was given.
        EXPECT_EQ(wells[0]->mLeafY, FP(tlv->mTopLeft.y + 5));
        // Without this the second round would find two wells and fail its count.
        Destroy(wells[0]);
    }
}

// The files a well's record brings in: the hero's well motions and the leaves.
class WellFilesTest : public LivingWorldTest
{
};

TEST_F(WellFilesTest, AWellsRecordLoadsTheHerosWellFileAndTheLeavesFile)
{
    std::vector<Fixtures::ArchiveFile> files = Fixtures::WellFiles();
    for (const Fixtures::ArchiveFile& file : Fixtures::JexFiles())
    {
        // Only the hero's well motions are taken from his files; together with the wells' own file
        // that makes the two expected below.
        if (file.name == "JEXWELL.BAN")
        {
            files.push_back(file);
        }
    }
    ASSERT_EQ(files.size(), 2u);
    UseWorld({}, {{}, {Fixtures::LocalWellRecord(kX1, kY1, kX2, kY2, {})}});
    auto loader = std::make_unique<Fixtures::LevelFileLoader>(files);
    ASSERT_TRUE(loader->ok);
    for (u32 id : {47u, 341u})
    {
        // Neither animation may be loaded beforehand, or finding it later would not prove that the
        // factory brought it in.
        ASSERT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, id, 0, 0), nullptr);
    }
    Path_TLV* tlv = mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0);
    const s32 objects = gBaseGameObject_list_BB47C4->Size();
    Factory_ExpressWell_4D7D90(tlv, &mPath, TlvItemInfoUnion{mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv)},
                               LoadMode::LoadResource_2);
    for (u32 id : {47u, 341u})
    {
        EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, id, 0, 0), nullptr) << id;
    }
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects) << "a load pass builds nothing";
    loader.reset();
}

} // namespace

} // namespace WellTests
