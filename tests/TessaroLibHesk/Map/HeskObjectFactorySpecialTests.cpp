/*
 * Runs the factories of special path records on small path blocks built in memory and checks what
 * they log, stop on, create and write back into the record. A test describes records with Rec,
 * Load or LoadOne turns them into a loaded path with the map on a cell, and Call or CallSupplied
 * runs a factory under a log and fatal capture that yields an Outcome. Record lookups go through
 * the loaded block, so a Load has to come before At, InfoOf or a call. Factories also read and
 * write game globals (the hero, the object list, the random seed, run-once flags), which the
 * fixture resets around a test and the cases set by hand.
 */
#include "Map/HeskObjectFactorySpecial.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathTables.hpp"
#include "Math/Math.hpp"
#include "Menus/HeskCreditsController.hpp"
#include "Menus/HeskMenu.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Hesk/HeskFactoryTest.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace HeskObjectFactorySpecialTests {

namespace {

using namespace Hesk;
using Fixtures::HeskPathBlockDesc;
using Fixtures::HeskPathRecord;

// Mode 0 is the one that checks resources and builds. The tests pass 1 for the mode that requests
// files and 2 for one that neither requests nor builds.
constexpr s16 kConstruct = 0;
// Tests often set both flags before a call, so that a factory which gives the record back shows as
// 0 and one which leaves it alone shows as both.
constexpr u8 kBothFlags = Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp;

// The s16 values at their record offsets, in a record of the length given.
HeskPathRecord Rec(s16 type, s16 x1, s16 y1, s16 x2, s16 y2, u16 length = 24,
                   std::vector<std::pair<s32, s16>> fields = {}, u8 state = 0)
{
    HeskPathRecord record;
    record.type = type;
    record.state = state;
    record.x1 = x1;
    record.y1 = y1;
    record.x2 = x2;
    record.y2 = y2;
    // The length includes the record's head, so the fields get what is left of it. A length below
    // the head size would turn into a huge count here.
    record.fields.assign(length - Fixtures::kHeskRecordHeadSize, 0);
    for (const auto& [offset, value] : fields)
    {
        // Offsets count from the start of the record and the fields begin at 24, so offset 26
        // lands on field bytes 2 and 3. A value that does not fit the given length makes at()
        // throw instead of writing past the end.
        record.fields.at(offset - 24) = static_cast<u8>(value);
        // Low byte first. Going through u16 keeps the sign out of the shift: -3 is 0xFFFD and is
        // stored as FD, FF.
        record.fields.at(offset - 23) = static_cast<u8>(static_cast<u16>(value) >> 8);
    }
    return record;
}

// Adds questions but no data to the captured lines and fatal text, so Observe can fill it by
// initialising the base alone.
struct Outcome : Fixtures::HeskFactoryOutcome
{
    // Without an archive a request names its file in a warning.
    bool Requested() const { return Logged("No load queued for"); }
    // Compares whole lines, so a class whose name merely starts the same is not counted. The count
    // is of warnings, not objects: a flock of three doves still gives 1.
    s32 Made(const char* className) const
    {
        s32 count = 0;
        for (const std::string& line : lines)
        {
            count += line == std::string("Hesk::Factory_Placeholder [W] Not implemented: ") + className;
        }
        return count;
    }
};

// Runs the call once. An empty fatal text means that it came back normally.
Outcome Observe(const std::function<void()>& call)
{
    Fixtures::LogCapture log;
    // The call runs in its own statement, ahead of reading the log; the lines would otherwise have
    // to be collected in the same expression that runs it.
    const std::string fatal = Fixtures::FatalOf(call);
    return {{log.Lines(), fatal}};
}

// The call repeated, each resource its checks find missing made present, until it gets past them.
Outcome ObserveSupplied(const std::function<void()>& call)
{
    // Each try gets a fresh capture, so the outcome returned holds the lines of the last try
    // without the noise of the failed checks before it. The limit of 100 keeps a check that can't
    // be satisfied from looping forever.
    const std::optional<Outcome> outcome = Fixtures::HeskRetryWhileResourceMissing<Outcome>(
        100, [&] { return Observe(call); },
        [](const Outcome& /*stopped*/, const std::optional<Fixtures::HeskMissingResource>& named) {
            // No name means that the call got through or stopped for another reason, such as a
            // record that is too short. Ending the retry here hands that fatal text to the test.
            if (!named)
            {
                return false;
            }
            // An allocated entry is enough for the check to find; no file is read for it.
            ResourceManager::Alloc_New_Resource_454F20(named->type, named->id, 16);
            return true;
        });
    if (!outcome)
    {
        // ADD_FAILURE is used because the fatal assertions of gtest can't stand in a function that
        // returns a value. The empty outcome lets the caller carry on to its own expectations.
        ADD_FAILURE() << "the checks never passed";
        return {};
    }
    return *outcome;
}

// Has nothing of its own: AddLift writes the type, position, level, path and flags that the search
// for a standing lift is tested on.
class LiftProbe final : public BaseAnimatedWithPhysicsGameObject
{
};

// Holds one loaded path at a time and finds its records by cell and position in the cell's chain.
// Tests reach the records through At so that they see what the factory wrote into the block
// itself.
class HeskObjectFactorySpecialTest : public Fixtures::HeskFactoryTest
{
protected:
    void SetUp() override
    {
        HeskFactoryTest::SetUp();
        mSavedObjects = gBaseGameObject_list_9F2DF0;
        // Objects made or added in a test go into this list and not the one that was there before,
        // whose pointer is kept for TearDown.
        gBaseGameObject_list_9F2DF0 = NewObjectList<BaseGameObject>(10);
        // These globals outlive a test. A run-once flag left at 1 by an earlier test would make
        // the factory under test do nothing.
        gAttract_507698 = 0;
        gMainMenuInstanceCount_9F2DE0 = 0;
        gCreditsControllerExists_507684 = 0;
        gbKillUnsavedQelsDone_5076CC = 0;
    }

    void TearDown() override
    {
        // Tests point these globals at their own local objects, which are gone by now if an
        // assertion left the test early. Clearing them first keeps the rest of the teardown from
        // following a dead pointer.
        sActiveHero_507678 = nullptr;
        pPauseMenu_5080E0 = nullptr;
        gYarb_507680 = nullptr;
        DeleteObjectList(gBaseGameObject_list_9F2DF0);
        // The old list is back in place before the base class tears down, the reverse of the order
        // in SetUp.
        gBaseGameObject_list_9F2DF0 = mSavedObjects;
        HeskFactoryTest::TearDown();
    }

    // The path of the level loaded with its chains (cells column + row * across) and the map on the
    // cell.
    void Load(s16 level, s16 path, std::vector<std::vector<HeskPathRecord>> chains, s16 column = 0, s16 row = 0)
    {
        // Starts the resource heap empty again, so a resource supplied for one case is missing in
        // the next; the dove and lift cases count on that. Record pointers taken before this call
        // must not be used after it.
        ResourceManager::Init_454DA0();
        UsePath(level, path);
        HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(level, path);
        desc.chains = std::move(chains);
        // The offsets come from the same description that is loaded next, so they match the block
        // as long as desc is not changed in between.
        mEntries = Fixtures::HeskPathIndexEntries(desc);
        mHandle = Fixtures::LoadHeskPathBlock(level, path, desc);
        mLevel = level;
        mPath = path;
        Fixtures::PutHeskMapOnCell(level, path, column, row);
    }

    // One record on level 1's path 20 (3 x 3 cells), the map on its cell.
    Path_TLV* LoadOne(const HeskPathRecord& record)
    {
        // One chain holding one record, so the record is at cell 0, index 0. The returned pointer
        // is good until the next Load.
        Load(1, 20, {{record}});
        return At(0, 0);
    }

    // The path whose cells Cell numbers.
    void UsePath(s16 level, s16 path)
    {
        // Load calls this itself. Tests that need Cell to place their chains call it earlier,
        // since the chains have to exist before Load.
        mAcross = static_cast<s32>(Fixtures::HeskPathBlockOfRow(level, path).camerasAcross);
    }

    // On a path 2 cells across, column 0 of row 3 is cell 6; on one 8 across, column 3 of row 1 is
    // cell 11.
    s32 Cell(s32 column, s32 row) const { return column + row * mAcross; }

    // Starts at the cell's first record and adds the lengths of the i records before the one
    // wanted: behind a 28-byte bound, index 1 lies 28 bytes further on. The end of the chain is
    // not tested, so i must name a record that is there.
    u16 OffsetOf(s32 cell, s32 i)
    {
        u32 offset = static_cast<u32>(mEntries.at(cell));
        for (s32 n = 0; n < i; ++n)
        {
            offset += RecordAtOffset(offset)->mLength;
        }
        return static_cast<u16>(offset);
    }

    Path_TLV* At(s32 cell, s32 i) { return RecordAtOffset(OffsetOf(cell, i)); }

    // Names a record by its offset, level and path. A fatal about a short record prints this
    // value, which lets a test tell which record was meant.
    TlvItemInfoUnion InfoOf(s32 cell, s32 i)
    {
        return TlvItemInfoUnion::Make(OffsetOf(cell, i), static_cast<u8>(mLevel), static_cast<u8>(mPath));
    }

    // One try with the heap as it is, so a resource check that fails shows up as the outcome's
    // fatal text.
    Outcome Call(TFactoryFn factory, s32 cell, s32 i, s16 mode)
    {
        return Observe([&] { factory(At(cell, i), &gMap_507BA8, InfoOf(cell, i), mode); });
    }

    // The record is looked up again on each try, so the factory is not handed a pointer from
    // before the allocations that took place between tries.
    Outcome CallSupplied(TFactoryFn factory, s32 cell, s32 i, s16 mode = kConstruct)
    {
        return ObserveSupplied([&] { factory(At(cell, i), &gMap_507BA8, InfoOf(cell, i), mode); });
    }

    // mLifts owns the object and the list holds a bare pointer to it. The list therefore has to be
    // emptied before mLifts is cleared.
    LiftProbe* AddLift(s32 x, s16 level, s16 path, Types type = Types::eLiftPoint_51)
    {
        mLifts.emplace_back(std::make_unique<LiftProbe>());
        LiftProbe* lift = mLifts.back().get();
        lift->mTypeId = type;
        lift->mFlags.Set(BaseGameObject::kIsAnimatedObject);
        // The fraction shows that whole units are compared: a lift at 300.75 still stands at a
        // right edge of 300, and one at 99.75 is left of an edge at 100.
        lift->mPosX = FP_FromInteger(x) + FP_FromDouble(0.75);
        lift->mLevelId = level;
        lift->mPathNumber = path;
        gBaseGameObject_list_9F2DF0->Push_Back(lift);
        return lift;
    }

    // Goes through the handle on every call instead of keeping the block's address. Offsets count
    // from where the path's records begin, not from the start of the block.
    Path_TLV* RecordAtOffset(u32 offset)
    {
        const PathData* data = Path_Get_Bly_Record_434650(static_cast<LevelIds>(mLevel), static_cast<u16>(mPath))->mPathData;
        return reinterpret_cast<Path_TLV*>(*mHandle + data->mObjectOffset + offset);
    }

    // Set by Load and null before it, so At and InfoOf can't be used on a path that has only been
    // chosen with UsePath.
    u8** mHandle = nullptr;
    s16 mLevel = 0;
    s16 mPath = 0;
    // Zero until UsePath has run, and Cell would then ignore the row.
    s32 mAcross = 0;
    // For each cell, the offset of its first record from the start of the path's records.
    std::vector<s32> mEntries;
    // Owns the lifts that AddLift puts into the object list.
    std::vector<std::unique_ptr<LiftProbe>> mLifts;
    DynamicArrayT<BaseGameObject>* mSavedObjects = nullptr;
};

// ---- Doves -------------------------------------------------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, DoveFlockNeedsItsAnimationEvenWithoutDovesAndDrawsTwicePerDoveUnlessPlacedExactly)
{
    // count is the field at offset 24 and exact the one at 26; draws is how far the random seed
    // moves.
    struct Case
    {
        s16 count;
        s16 exact;
        s32 draws;
        s32 made;
    };
    // Zero and negative counts make no dove but still need the animation. Three doves take 2 draws
    // each, 6 in all. An exact value of 1 takes none, while 2 draws 6 just as 0 does.
    const Case cases[] = {{0, 0, 0, 0}, {-3, 0, 0, 0}, {1, 0, 2, 1}, {3, 0, 6, 1}, {3, 1, 0, 1}, {3, 2, 6, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("count " + std::to_string(c.count) + " exact " + std::to_string(c.exact));
        LoadOne(Rec(12, 100, 40, 300, 200, 30, {{24, c.count}, {26, c.exact}}));
        // Without this the class's warning from an earlier case would keep a later one from
        // logging, and Made would return 0.
        Logging::ForgetNotImplementedWarningsForTests();
        // A draw moves the seed on by one, so the number of draws can be read as its distance from
        // 17.
        sRandomSeed_5D1E10 = 17;
        const Outcome missing = Call(&Factory_Dove_4834C0, 0, 0, kConstruct);
        EXPECT_EQ(missing.fatal, "Resource not loaded");
        EXPECT_TRUE(missing.Logged("resource Id 60"));
        EXPECT_EQ(sRandomSeed_5D1E10, 17) << "nothing is drawn before the check";

        // The same call on the same record now gets past the check, which ties the fatal above to
        // this one resource.
        ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Anim, 60, 16);
        const Outcome made = Call(&Factory_Dove_4834C0, 0, 0, kConstruct);
        EXPECT_EQ(made.fatal, "");
        EXPECT_EQ(made.Made("Hesk::Dove"), c.made);
        EXPECT_EQ(sRandomSeed_5D1E10, 17 + c.draws);
    }

    // The loading modes neither check nor draw.
    LoadOne(Rec(12, 100, 40, 300, 200, 30, {{24, 3}}));
    // The record asks for three doves and the resource is missing again after LoadOne, so either a
    // check or a draw in these modes would show.
    sRandomSeed_5D1E10 = 17;
    for (const s16 mode : {1, 2})
    {
        const Outcome outcome = Call(&Factory_Dove_4834C0, 0, 0, mode);
        EXPECT_EQ(outcome.fatal, "");
        EXPECT_TRUE(outcome.lines.empty());
    }
    EXPECT_EQ(sRandomSeed_5D1E10, 17);
}

TEST_F(HeskObjectFactorySpecialTest, DovePerchesAtTheCornerOrByItsDrawsXFirstTenBelowAndTakesThePeckingAnimation)
{
    struct Case
    {
        s16 x1, y1, x2, y2;
        s16 exact;
        u8 seed;
    };
    // The height and width are 160 and 200 here, so a mix-up of the two axes gives a different
    // place.
    const Case cases[] = {
        {100, 40, 300, 200, 0, 5},
        {100, 40, 300, 200, 0, 200},
        // Reversed corners: the widths are negative and the divisions truncate toward zero.
        {300, 200, 100, 40, 0, 9},
        {100, 40, 300, 200, 1, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " exact " + std::to_string(c.exact));
        Path_TLV* tlv = LoadOne(Rec(12, c.x1, c.y1, c.x2, c.y2, 30, {{26, c.exact}}));
        const FactoryRecord record(tlv, InfoOf(0, 0), 30);
        sRandomSeed_5D1E10 = c.seed;
        const FP_Point place = DovePlaceOf(record);
        s32 x = c.x1;
        s32 y = c.y1;
        if (!c.exact)
        {
            // The byte at the seed goes to x and the next one to y. The cast wraps the index as a
            // one-byte seed does, so 255 is followed by 0.
            const s32 r1 = sRandomBytes_546744[c.seed];
            const s32 r2 = sRandomBytes_546744[static_cast<u8>(c.seed + 1)];
            // A random byte of 128 on a width of 200 adds 100, giving x 200. With reversed corners
            // the width is -200, and a byte of 1 gives -200 / 256, which is 0 and not -1.
            x += static_cast<s16>(c.x2 - c.x1) * r1 / 256;
            y += static_cast<s16>(c.y2 - c.y1) * r2 / 256;
            // With equal bytes a factory that drew y before x would pass unnoticed.
            ASSERT_NE(r1, r2) << "a seed whose two draws differ shows their order";
        }
        EXPECT_EQ(place.x, FP_FromInteger(x));
        // The ten units are added in both cases: an exact dove at corner y 40 sits at 50.
        EXPECT_EQ(place.y, FP_FromInteger(y + 10));
    }

    const FlatAnimRecord pecking = AnimRec_Hesk(753);
    ASSERT_EQ(pecking.mResourceId, 60) << "the doves' resource, which the flock checks";
    // The field at offset 28 works as a yes or no: 1 and -2 both halve the size, and 0 keeps it
    // full.
    for (const auto& [halfScale, scale] : {std::pair<s16, FixedPoint>{0, FP_FromInteger(1)},
                                           {1, FP_FromDouble(0.5)},
                                           {-2, FP_FromDouble(0.5)}})
    {
        Path_TLV* tlv = LoadOne(Rec(12, 100, 40, 300, 200, 30, {{28, halfScale}}));
        const DoveLook look = DoveLookOf(FactoryRecord(tlv, InfoOf(0, 0), 30));
        EXPECT_EQ(look.frameTableOffset, pecking.mFrameTableOffset);
        EXPECT_EQ(look.maxW, pecking.mMaxW);
        EXPECT_EQ(look.maxH, pecking.mMaxH);
        EXPECT_EQ(look.resourceId, pecking.mResourceId);
        EXPECT_EQ(look.scale, scale) << halfScale;
    }
}

// ---- The hero's start ----------------------------------------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, HeroStartMakesWhatIsMissingExceptInAttractModeAndNeverMovesAHero)
{
    struct Case
    {
        s16 attract;
        bool hero;
        bool pauseMenu;
        s16 mode;
        s32 pauseMenusMade;
        s32 heroesMade;
    };
    // The pause menu and the hero are decided separately, so either can be made while the other
    // exists. Attract mode and the two loading modes make neither.
    const Case cases[] = {
        {0, false, false, kConstruct, 1, 1}, {0, true, false, kConstruct, 1, 0}, {0, true, true, kConstruct, 0, 0},
        {0, false, true, kConstruct, 0, 1},  {1, false, false, kConstruct, 0, 0}, {0, false, false, 1, 0, 0},
        {0, false, false, 2, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("attract " + std::to_string(c.attract) + " hero " + std::to_string(c.hero) + " menu " +
                     std::to_string(c.pauseMenu) + " mode " + std::to_string(c.mode));
        LoadOne(Rec(37, 100, 40, 120, 60));
        Logging::ForgetNotImplementedWarningsForTests();
        Jex hero;
        // A place far from the record's corner at 100, 40, so that a factory which moved an
        // existing hero would be caught below.
        hero.mPosX = FP_FromInteger(7);
        hero.mPosY = FP_FromInteger(8);
        BaseGameObject pauseMenu;
        gAttract_507698 = c.attract;
        sActiveHero_507678 = c.hero ? &hero : nullptr;
        pPauseMenu_5080E0 = c.pauseMenu ? &pauseMenu : nullptr;

        const Outcome outcome = Call(&Factory_JexStart_486050, 0, 0, c.mode);
        EXPECT_EQ(outcome.fatal, "");
        EXPECT_EQ(outcome.Made("Hesk::PauseMenu"), c.pauseMenusMade);
        // A new hero is recognised by the global pointing somewhere other than where the case set
        // it. If it is unchanged, nothing was made.
        Jex* made = sActiveHero_507678 != (c.hero ? &hero : nullptr) ? sActiveHero_507678 : nullptr;
        EXPECT_EQ(made ? 1 : 0, c.heroesMade);
        EXPECT_EQ(hero.mPosX, FP_FromInteger(7));
        EXPECT_EQ(hero.mPosY, FP_FromInteger(8));
        if (made)
        {
            // The real hero, twelve right of the record's corner, steered by the pad.
            EXPECT_EQ(made->mTypeId, Types::eJex_43);
            EXPECT_EQ(made->mPosX, FP_FromInteger(112));
            EXPECT_EQ(made->mPosY, FP_FromInteger(40));
            EXPECT_EQ(sControlledCharacter_50767C, made);
            // Taken off the list before it is destroyed, since the list would otherwise keep a
            // pointer to a deleted object.
            gBaseGameObject_list_9F2DF0->Remove_Item(made);
            made->Vdtor(1);
            EXPECT_EQ(sControlledCharacter_50767C, nullptr);
        }
        // The hero and the menu are locals of this pass of the loop, so the globals must let go of
        // them before it ends.
        sActiveHero_507678 = nullptr;
        pPauseMenu_5080E0 = nullptr;
    }
}

TEST_F(HeskObjectFactorySpecialTest, HeroStartsWithTheStartAnimationTwelveRightOfTheCorner)
{
    const JexStartLook look = JexStartLookOf();
    EXPECT_EQ(look.frameTableOffset, 55888);
    EXPECT_EQ(look.maxW, 85);
    EXPECT_EQ(look.maxH, 57);
    EXPECT_EQ(look.resourceId, 55);
    // A negative corner: -30 plus 12 is -18, while y is taken as it is.
    Path_TLV* tlv = LoadOne(Rec(37, -30, 40, 120, 60));
    const FP_Point place = JexStartPlaceOf(FactoryRecord(tlv, InfoOf(0, 0), 24));
    EXPECT_EQ(place.x, FP_FromInteger(-18));
    EXPECT_EQ(place.y, FP_FromInteger(40));
}

// ---- Lift points ----------------------------------------------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, ALiftStandingWithinTheStopOnThisPathMeansNoCheckAndNoSecondLift)
{
    struct Case
    {
        const char* what;
        s32 x;
        s16 level;
        s16 path;
        bool dead;
        Types type;
        bool stands;
    };
    // Both edges count as inside the stop. The remaining rows each break one condition of a
    // standing lift while the others hold.
    const Case cases[] = {
        {"at the left edge", 100, 1, 20, false, Types::eLiftPoint_51, true},
        {"at the right edge", 300, 1, 20, false, Types::eLiftPoint_51, true},
        {"left of the stop", 99, 1, 20, false, Types::eLiftPoint_51, false},
        {"right of the stop", 301, 1, 20, false, Types::eLiftPoint_51, false},
        {"on another path", 200, 1, 19, false, Types::eLiftPoint_51, false},
        {"on another level", 200, 2, 20, false, Types::eLiftPoint_51, false},
        {"dead", 200, 1, 20, true, Types::eLiftPoint_51, false},
        {"not a lift", 200, 1, 20, false, Types::eNone_0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Path_TLV* tlv = LoadOne(Rec(8, 100, 40, 300, 200, 34, {}, 5));
        // Load leaves no way to give flags, so they are set in the block afterwards. Starting with
        // both set makes it visible whether the record is given back.
        tlv->mFlags |= kBothFlags;
        AddLift(c.x, c.level, c.path, c.type)->mFlags.SetTo(BaseGameObject::kDead, c.dead);
        const Outcome outcome = Call(&Factory_LiftPoint_4820F0, 0, 0, kConstruct);
        if (c.stands)
        {
            EXPECT_EQ(outcome.fatal, "") << "no check is made";
            EXPECT_TRUE(outcome.lines.empty());
            EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, 0) << "the record is given back";
            EXPECT_EQ(At(0, 0)->mTlvState, 5);
        }
        else
        {
            // The heap holds none of the lift's resources, so this fatal is the sign that no
            // standing lift was found and the factory went on to build one.
            EXPECT_EQ(outcome.fatal, "Resource not loaded");
            // The fatal stops the factory before it has touched the record, so the flags are as
            // the test set them.
            EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, kBothFlags);
        }
        // Emptying the list by its count leaves the lifts themselves alone; mLifts then deletes
        // them. The other way round the list would hold dead pointers.
        gBaseGameObject_list_9F2DF0->mCount = 0;
        mLifts.clear();
    }

    // Past the checks the lift is made: the lift's own tests show it, with its files in the heap.
}

TEST_F(HeskObjectFactorySpecialTest, TheShaftsLiftIsMadeFromTheStopItRestsAtNearestRowsFirstBelowBeforeAbove)
{
    // Level 4's path 6 is 2 cells across and 6 down; the map is on row 3, so rows 0 to 5 are offsets
    // -3 to +2.
    struct Stop
    {
        // Counted from the map's row, with positive offsets below it. startStop goes to the
        // record's field at offset 26.
        s16 rowOffset;
        s16 type;
        s16 x;
        u8 state;
        s16 startStop;
    };
    struct Case
    {
        const char* what;
        u8 ownState;
        s16 ownStartStop;
        std::vector<Stop> others;
        s32 chosen; // index into others, -1 for the stop itself
    };
    UsePath(4, 6);
    // A lift rests at a stop whose state is 0x2, or whose state is 0 and whose start field is 1.
    // Stops share a shaft when their left edges are less than five apart: 96 and 104 go with 100,
    // but 95 and 105 do not. The rows are tried as 0, +1, -1, +2, -2 and then -3, and the stop
    // itself is the answer if none rests.
    const Case cases[] = {
        {"rests here by its state", 0x2, 0, {{1, 8, 100, 0x2, 0}}, -1},
        {"rests here as the start stop", 0, 1, {{1, 8, 100, 0x2, 0}}, -1},
        {"a start stop in a state does not rest", 0x1, 1, {{1, 8, 100, 0x2, 0}}, 0},
        {"below before above", 0, 0, {{-1, 8, 100, 0x2, 0}, {1, 8, 104, 0, 1}}, 1},
        {"its own cell first", 0, 0, {{1, 8, 100, 0x2, 0}, {0, 8, 101, 0x2, 0}}, 1},
        {"five apart is another shaft", 0, 0, {{1, 8, 105, 0x2, 0}, {-1, 8, 95, 0x2, 0}, {2, 8, 96, 0x2, 0}}, 2},
        {"two rows below before two above", 0, 0, {{-2, 8, 100, 0x2, 0}, {2, 8, 100, 0x2, 0}}, 1},
        {"three rows above", 0, 0, {{-3, 8, 100, 0x2, 0}}, 0},
        {"a stop it does not rest at", 0, 0, {{1, 8, 100, 0x1, 1}, {1, 8, 100, 0, 0}, {-1, 8, 100, 0, 1}}, 2},
        {"other types are passed over", 0, 0, {{1, 9, 100, 0x2, 1}, {1, 8, 102, 0x2, 0}}, 1},
        {"no stop rests: this one", 0, 0, {{1, 8, 100, 0, 0}}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Two columns times six rows, one chain for each cell, with empty chains where no stop
        // stands.
        std::vector<std::vector<HeskPathRecord>> chains(12);
        // Goes in first so that the stop under test is index 0 of its cell, even when a case adds
        // another stop to the same cell.
        chains[Cell(0, 3)].push_back(Rec(8, 100, 1000, 200, 1100, 34, {{26, c.ownStartStop}}, c.ownState));
        std::vector<std::pair<s32, s32>> where; // cell, index of each other stop
        for (const Stop& s : c.others)
        {
            // The chain's size before the push is the index the new stop gets. A stop added with
            // row offset 0 gets index 1, behind the one under test.
            const s32 cell = Cell(0, 3 + s.rowOffset);
            where.push_back({cell, static_cast<s32>(chains[cell].size())});
            chains[cell].push_back(Rec(s.type, s.x, 1000, 200, 1100, 34, {{26, s.startStop}}, s.state));
        }
        Load(4, 6, chains, 0, 3);
        const FactoryRecord stop(At(Cell(0, 3), 0), InfoOf(Cell(0, 3), 0), 34);
        // Expected and actual are compared as addresses in the loaded block, so two stops with the
        // same contents can't be confused.
        Path_TLV* expected = c.chosen < 0 ? At(Cell(0, 3), 0) : At(where[c.chosen].first, where[c.chosen].second);
        EXPECT_EQ(LiftStopOf(&gMap_507BA8, stop), expected);
    }
}

// ---- Guard bounds ---------------------------------------------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, ABoundMakesTheNamedUnusedGuardWithinTwoCellsAndMarksItsRecord)
{
    // Level 8's path 4 is 8 cells across; the bound is in column 3, so columns 0 to 6 are offsets -3
    // to +3.
    struct Guard
    {
        s16 columnOffset;
        s16 type;
        s16 id;
        u8 flags;
    };
    struct Case
    {
        const char* what;
        std::vector<Guard> guards;
        s32 chosen; // -1: none
    };
    UsePath(8, 4);
    // The cells are searched from left to right, offsets -2 to +2, and the first fitting guard is
    // taken even if another is nearer. That is why two cells left wins over one cell left.
    const Case cases[] = {
        {"two cells left", {{-2, 24, 7, 0}}, 0},
        {"two cells right", {{2, 24, 7, 0}}, 0},
        {"left before right", {{2, 24, 7, 0}, {-1, 24, 7, 0}}, 1},
        {"its own cell before the right", {{1, 24, 7, 0}, {0, 24, 7, 0}}, 1},
        {"two left before one left", {{-1, 24, 7, 0}, {-2, 24, 7, 0}}, 1},
        {"one right before two right", {{2, 24, 7, 0}, {1, 24, 7, 0}}, 1},
        {"three cells away", {{-3, 24, 7, 0}, {3, 24, 7, 0}}, -1},
        {"another guard's id", {{0, 24, 8, 0}}, -1},
        {"used up", {{0, 24, 7, Path_TLV::kFlagUsedUp}, {0, 24, 7, Path_TLV::kFlagCreated}}, 1},
        {"not a guard", {{0, 66, 7, 0}}, -1},
    };
    // Both bound factories are held to the same cases. They are called directly, so the record
    // keeps type 57 for both.
    for (const TFactoryFn factory : {&Factory_GroxLeftBound_482520, &Factory_GroxRightBound_4829D0})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            std::vector<std::vector<HeskPathRecord>> chains(32);
            // The bound asks for guard 7 through its field at offset 24; a guard carries its id at
            // offset 64.
            chains[Cell(3, 1)].push_back(Rec(57, 1100, 300, 1150, 350, 28, {{24, 7}}));
            std::vector<std::pair<s32, s32>> where;
            for (const Guard& g : c.guards)
            {
                const s32 cell = Cell(3 + g.columnOffset, 1);
                where.push_back({cell, static_cast<s32>(chains[cell].size())});
                chains[cell].push_back(Rec(g.type, 1000, 300, 1050, 350, 84, {{64, g.id}}));
            }
            Load(8, 4, chains, 3, 1);
            At(Cell(3, 1), 0)->mFlags |= kBothFlags;
            for (std::size_t i = 0; i < where.size(); ++i)
            {
                // OR'd in after loading, because Rec has no argument for flags.
                At(where[i].first, where[i].second)->mFlags |= c.guards[i].flags;
            }
            Logging::ForgetNotImplementedWarningsForTests();

            const Outcome outcome = CallSupplied(factory, Cell(3, 1), 0);
            EXPECT_EQ(outcome.fatal, "");
            EXPECT_EQ(outcome.Made("Hesk::Grox"), c.chosen < 0 ? 0 : 1);
            EXPECT_EQ(At(Cell(3, 1), 0)->mFlags & kBothFlags, 0) << "the bound's own record is free again";
            for (std::size_t i = 0; i < where.size(); ++i)
            {
                // The chosen guard ends with both flags whatever it had before: in the used-up
                // case the second one starts with just the created flag. Guards passed over keep
                // exactly what they had.
                const u8 expected =
                    static_cast<s32>(i) == c.chosen ? kBothFlags : static_cast<u8>(c.guards[i].flags);
                EXPECT_EQ(At(where[i].first, where[i].second)->mFlags & kBothFlags, expected) << "guard " << i;
            }
        }
    }
}

TEST_F(HeskObjectFactorySpecialTest, ABoundRequestsTheGuardsFilesWhenLoadingAndChangesNoRecord)
{
    UsePath(8, 4);
    std::vector<std::vector<HeskPathRecord>> chains(32);
    // The guard sits behind the bound in the same cell, so index 1 is the record that must stay
    // unmarked.
    chains[Cell(3, 1)] = {Rec(76, 1100, 300, 1150, 350, 28, {{24, 7}}), Rec(24, 1000, 300, 1050, 350, 84, {{64, 7}})};
    Load(8, 4, chains, 3, 1);
    for (const s16 mode : {1, 2})
    {
        const Outcome outcome = Call(&Factory_GroxRightBound_4829D0, Cell(3, 1), 0, mode);
        EXPECT_EQ(outcome.fatal, "");
        EXPECT_EQ(mode == 1, outcome.Requested());
        EXPECT_EQ(At(Cell(3, 1), 1)->mFlags & kBothFlags, 0);
    }
}

TEST_F(HeskObjectFactorySpecialTest, AGuardRecordTooShortForItsIdIsFatalAndNamed)
{
    UsePath(8, 4);
    std::vector<std::vector<HeskPathRecord>> chains(32);
    chains[Cell(3, 1)] = {Rec(57, 1100, 300, 1150, 350, 28, {{24, 7}}), Rec(24, 1000, 300, 1050, 350, 60)};
    Load(8, 4, chains, 3, 1);
    const Outcome outcome = CallSupplied(&Factory_GroxLeftBound_482520, Cell(3, 1), 0);
    char id[16];
    // The record named is the guard at index 1, not the bound whose factory was called. Its id
    // field at 64 takes two bytes, hence the 66 in the message against a length of 60.
    std::snprintf(id, sizeof(id), "0x%08x", InfoOf(Cell(3, 1), 1).all);
    EXPECT_EQ(outcome.fatal, std::string("Path record of type 24 (Grox_24), record id ") + id +
                                 ", is 60 bytes long; its factory reads 66");
}

// ---- Ring cancel ----------------------------------------------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, RingCancelTakesTheRingItsRecordOrPathNames)
{
    struct Case
    {
        s16 level;
        s16 path;
        u16 length;
        s16 kind;
        s16 heroHasVortaalRing;
        bool cancelled;
    };
    // Kind 0 takes a ring from a hero without the Vortaal ring, and kind 1 from one that has it.
    // The 26- and 30-byte rows carry a kind as well, but the result follows the level and path: at
    // 26 bytes on level 1 path 20, kind 1 matches the hero's ring and it still stays.
    const Case cases[] = {
        // A 28-byte record: its field decides, on any path.
        {4, 6, 28, 0, 0, true},
        {4, 6, 28, 0, 1, false},
        {1, 20, 28, 1, 1, true},
        {1, 20, 28, -1, 0, false},
        // Other lengths: the destroyer form's ring on level 4 path 6 and level 8 path 4 only.
        {4, 6, 24, 0, 1, true},
        {4, 6, 24, 0, 0, false},
        {8, 4, 24, 0, 1, true},
        {8, 4, 30, 0, 0, false},
        {4, 4, 24, 0, 1, false},
        {8, 6, 24, 0, 1, false},
        {1, 20, 24, 0, 0, true},
        {1, 20, 26, 1, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + " path " + std::to_string(c.path) + " length " +
                     std::to_string(c.length) + " kind " + std::to_string(c.kind) + " vortaal " +
                     std::to_string(c.heroHasVortaalRing));
        // A 24-byte record has no room for the field, and writing it would make Rec throw.
        const std::vector<std::pair<s32, s16>> kind =
            c.length >= 26 ? std::vector<std::pair<s32, s16>>{{24, c.kind}} : std::vector<std::pair<s32, s16>>{};
        Load(c.level, c.path, {{Rec(109, 100, 40, 300, 200, c.length, kind, 3)}});
        At(0, 0)->mFlags |= kBothFlags;
        Logging::ForgetNotImplementedWarningsForTests();
        // Present before the call, so that its absence afterwards can be put down to the factory.
        ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Anim, 117, 16);
        Jex hero;
        hero.mPowerRingTimer = 900;
        hero.mHasVortaalPower = c.heroHasVortaalRing;
        sActiveHero_507678 = &hero;

        const Outcome outcome = Call(&Factory_RingCancel_4818D0, 0, 0, kConstruct);
        EXPECT_EQ(outcome.fatal, "");
        EXPECT_EQ(hero.mPowerRingTimer, c.cancelled ? 0 : 900);
        // The transformation's resources lose the hero's reference only with its ring.
        EXPECT_EQ(ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, 117, 0, 0) == nullptr,
                  c.cancelled && c.heroHasVortaalRing);
        EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, 0);
        EXPECT_EQ(At(0, 0)->mTlvState, 3);
        sActiveHero_507678 = nullptr;
    }
}

TEST_F(HeskObjectFactorySpecialTest, RingCancelFreesNothingWithoutARingAndOnlyGivesTheRecordBackWithoutAHero)
{
    // The ring named here is the one the hero is marked as having, so a resource that survives
    // shows that the match alone is not enough: a ring has to be running.
    Load(4, 6, {{Rec(109, 100, 40, 300, 200, 24, {}, 3)}});
    Jex hero;
    hero.mHasVortaalPower = 1;
    sActiveHero_507678 = &hero;
    ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Anim, 117, 16);
    EXPECT_EQ(Call(&Factory_RingCancel_4818D0, 0, 0, kConstruct).fatal, "");
    EXPECT_NE(ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, 117, 0, 0), nullptr);

    sActiveHero_507678 = nullptr;
    At(0, 0)->mFlags |= kBothFlags;
    EXPECT_EQ(Call(&Factory_RingCancel_4818D0, 0, 0, kConstruct).fatal, "");
    EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, 0);

    // The loading modes leave the ring and the record alone.
    hero.mPowerRingTimer = 900;
    sActiveHero_507678 = &hero;
    At(0, 0)->mFlags |= kBothFlags;
    for (const s16 mode : {1, 2})
    {
        EXPECT_TRUE(Call(&Factory_RingCancel_4818D0, 0, 0, mode).lines.empty());
    }
    EXPECT_EQ(hero.mPowerRingTimer, 900);
    EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, kBothFlags);
}

// ---- Unsaved workers ------------------------------------------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, UnsavedWorkersAreCountedKilledOnceAfterAChangeIntoAnotherLevelOrPath)
{
    struct Case
    {
        s16 done;
        bool entered;
        s16 mode;
        s16 rescued;
        bool acts;
    };
    // It acts when all three hold: not done yet, a change of level or path, and construct mode.
    // The rescued counts of 0 and 28 are the ends of the range, giving 28 and 0 killed.
    const Case cases[] = {
        {0, true, kConstruct, 5, true},  {0, true, kConstruct, 0, true},  {0, true, kConstruct, 28, true},
        {1, true, kConstruct, 5, false}, {0, false, kConstruct, 5, false}, {0, true, 1, 5, false},
        {0, true, 2, 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("done " + std::to_string(c.done) + " entered " + std::to_string(c.entered) + " mode " +
                     std::to_string(c.mode) + " rescued " + std::to_string(c.rescued));
        LoadOne(Rec(113, 100, 40, 300, 200, 24, {}, 4));
        At(0, 0)->mFlags |= Path_TLV::kFlagCreated;
        gMap_507BA8.mEnteredOtherLevelOrPath = c.entered;
        gbKillUnsavedQelsDone_5076CC = c.done;
        sRescuedTalleks_5076C0 = c.rescued;
        // No rescued count used here gives -1, so a value that was left alone can be told from one
        // that was written as 0.
        sKilledTalleks_5076BC = -1;

        EXPECT_EQ(Call(&Factory_KillUnsavedQels_487DA0, 0, 0, c.mode).fatal, "");
        EXPECT_EQ(sKilledTalleks_5076BC, c.acts ? 28 - c.rescued : -1);
        EXPECT_EQ(gbKillUnsavedQelsDone_5076CC, c.acts ? 1 : c.done);
        // Acting swaps the created flag for the used-up one. When it does not act, the created
        // flag stays as it was set.
        EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, c.acts ? Path_TLV::kFlagUsedUp : Path_TLV::kFlagCreated);
        EXPECT_EQ(At(0, 0)->mTlvState, 4);
    }

    // A second time in the same game does nothing.
    LoadOne(Rec(113, 100, 40, 300, 200));
    gMap_507BA8.mEnteredOtherLevelOrPath = true;
    gbKillUnsavedQelsDone_5076CC = 0;
    sRescuedTalleks_5076C0 = 5;
    Call(&Factory_KillUnsavedQels_487DA0, 0, 0, kConstruct);
    EXPECT_EQ(sKilledTalleks_5076BC, 23);
    // A second count would give 18. The value staying at 23 shows that the first call set the done
    // flag and that it holds.
    sRescuedTalleks_5076C0 = 10;
    Call(&Factory_KillUnsavedQels_487DA0, 0, 0, kConstruct);
    EXPECT_EQ(sKilledTalleks_5076BC, 23);
}

// ---- Controllers: the menu, the credits and type 91 ----------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, MenuRecordDoesNothingAtAllWhileAMenuExists)
{
    LoadOne(Rec(90, 100, 40, 300, 200));
    for (const s16 mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        // The count alone decides; the test needs no menu object.
        gMainMenuInstanceCount_9F2DE0 = 1;
        const Outcome withMenu = Call(&Factory_MenuController_481AC0, 0, 0, mode);
        EXPECT_EQ(withMenu.fatal, "") << "no check";
        EXPECT_TRUE(withMenu.lines.empty()) << "no request and no menu";

        gMainMenuInstanceCount_9F2DE0 = 0;
        const Outcome without = Call(&Factory_MenuController_481AC0, 0, 0, mode);
        if (mode == 0)
        {
            // With no menu about, the same call reaches the check, so the silence above was not
            // due to the record.
            EXPECT_EQ(without.fatal, "Resource not loaded");
        }
        else
        {
            EXPECT_EQ(without.fatal, "");
            EXPECT_EQ(mode == 1, without.Requested());
        }
    }
    // The loop has left the count at 0, so the factory is free to build once its resources are
    // supplied.
    const Outcome made = CallSupplied(&Factory_MenuController_481AC0, 0, 0);
    EXPECT_EQ(made.fatal, "");
    EXPECT_EQ(made.Made("Hesk::Menu"), 1);
}

TEST_F(HeskObjectFactorySpecialTest, CreditsRecordMakesAControllerOnlyWhenNoneRuns)
{
    LoadOne(Rec(101, 100, 40, 300, 200));
    // The controller copies the map's camera when it is made, which is compared further down.
    gMap_507BA8.mCurrentCamera = 3;
    // Loading modes and a running controller make nothing.
    EXPECT_TRUE(Call(&Factory_CreditsController_481A50, 0, 0, 1).lines.empty());
    EXPECT_TRUE(Call(&Factory_CreditsController_481A50, 0, 0, 2).lines.empty());
    gCreditsControllerExists_507684 = 1;
    EXPECT_TRUE(Call(&Factory_CreditsController_481A50, 0, 0, kConstruct).lines.empty());
    EXPECT_EQ(gBaseGameObject_list_9F2DF0->Size(), 0);

    gCreditsControllerExists_507684 = 0;
    // Nothing is supplied first: the controller is built with no resource check.
    const Outcome made = Call(&Factory_CreditsController_481A50, 0, 0, kConstruct);
    EXPECT_EQ(made.fatal, "");
    EXPECT_TRUE(made.lines.empty());
    // An assertion that ends the test, since the next line reads the first entry.
    ASSERT_EQ(gBaseGameObject_list_9F2DF0->Size(), 1);
    auto* credits = dynamic_cast<CreditsController*>(gBaseGameObject_list_9F2DF0->ItemAt(0));
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->mCurrentCamera, 3);
    EXPECT_EQ(gCreditsControllerExists_507684, 1);
    // Off the list first, then destroyed. Destroying it also clears the exists flag, so a later
    // record can make a controller again.
    gBaseGameObject_list_9F2DF0->Remove_Item(credits);
    credits->Vdtor(1);
    EXPECT_EQ(gCreditsControllerExists_507684, 0);
}

TEST_F(HeskObjectFactorySpecialTest, Type91LogsWhereItWasAndIsFatalInEveryMode)
{
    LoadOne(Rec(91, 100, 40, 300, 200));
    gMap_507BA8.mCurrentCamera = 7;
    // 9 is a mode no other test here uses; it shows that the fatal does not hang on the mode.
    for (const s16 mode : {0, 1, 2, 9})
    {
        SCOPED_TRACE(mode);
        const Outcome outcome = Call(&Factory_481FB0, 0, 0, mode);
        // rfind with position 0 tests for a prefix, so the rest of the text may change without
        // failing this.
        EXPECT_EQ(outcome.fatal.rfind("Didn't expect Factory_481FB0 to ever be used", 0), 0u) << outcome.fatal;
        EXPECT_NE(outcome.fatal.find("log"), std::string::npos) << outcome.fatal;
        EXPECT_EQ(outcome.lines, std::vector<std::string>{"Hesk::Factory_481FB0 [E] lvl = 1 path = 20 camera = 7"});
    }
}

// ---- Lights, wells, honey, the hoist and the mount -------------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, LightsOfAKindOutside0To5RequestCheckAndMakeNothing)
{
    // Values just outside both ends of the range and one far beyond it.
    for (const s16 kind : {6, -1, 100})
    {
        SCOPED_TRACE(kind);
        LoadOne(Rec(106, 100, 40, 300, 200, 26, {{24, kind}}));
        for (const s16 mode : {0, 1, 2})
        {
            // The heap has none of the light's files, so a call without a fatal in construct mode
            // means that no check was made.
            const Outcome outcome = Call(&Factory_LightEffect_484170, 0, 0, mode);
            EXPECT_EQ(outcome.fatal, "");
            EXPECT_TRUE(outcome.lines.empty());
        }
    }
    // Kind 0 has a class of its own. 1 and 5 are the ends of the range that makes a door light.
    const std::pair<s16, const char*> kinds[] = {{0, "Hesk::LightEffect"}, {1, "Hesk::DoorLight"}, {5, "Hesk::DoorLight"}};
    for (const auto& [kind, className] : kinds)
    {
        SCOPED_TRACE(kind);
        LoadOne(Rec(106, 100, 40, 300, 200, 26, {{24, kind}}));
        Logging::ForgetNotImplementedWarningsForTests();
        // A request in this setup loads nothing, so the check right after it still fails and the
        // resources have to be supplied for the third call.
        EXPECT_TRUE(Call(&Factory_LightEffect_484170, 0, 0, 1).Requested());
        EXPECT_EQ(Call(&Factory_LightEffect_484170, 0, 0, kConstruct).fatal, "Resource not loaded");
        const Outcome made = CallSupplied(&Factory_LightEffect_484170, 0, 0);
        EXPECT_EQ(made.lines, std::vector<std::string>{std::string("Hesk::Factory_Placeholder [W] Not implemented: ") +
                                                       className});
    }
}

TEST_F(HeskObjectFactorySpecialTest, BothWellTypesMakeOneWellThroughTheSameRequestsAndChecks)
{
    // One entry for each type, holding its request, its failed check and its finished call in that
    // order.
    std::vector<std::vector<Outcome>> outcomes;
    for (const s16 type : {11, 45})
    {
        SCOPED_TRACE(type);
        std::vector<Outcome> byMode;
        LoadOne(Rec(type, 100, 40, 300, 200));
        byMode.push_back(Call(sFactoryTable[type], 0, 0, 1));
        byMode.push_back(Call(sFactoryTable[type], 0, 0, kConstruct));
        Logging::ForgetNotImplementedWarningsForTests();
        const Outcome made = CallSupplied(sFactoryTable[type], 0, 0);
        EXPECT_EQ(made.lines, std::vector<std::string>{"Hesk::Factory_Placeholder [W] Not implemented: Hesk::Well"});
        byMode.push_back(made);
        outcomes.push_back(byMode);
    }
    // Shows that the first type does request and check, so the comparison below is not between two
    // calls that did nothing.
    EXPECT_TRUE(outcomes[0][0].Requested());
    EXPECT_EQ(outcomes[0][1].fatal, "Resource not loaded");
    for (std::size_t i = 0; i < outcomes[0].size(); ++i)
    {
        // The warnings name the requested files, so equal lines mean that both types ask for the
        // same ones.
        EXPECT_EQ(outcomes[0][i].lines, outcomes[1][i].lines) << i;
        EXPECT_EQ(outcomes[0][i].fatal, outcomes[1][i].fatal) << i;
    }
}

TEST_F(HeskObjectFactorySpecialTest, HoneyHangsFromTheMiddleOfTheTopEdge24Below)
{
    const struct
    {
        s16 x1, x2;
        s32 x;
    } cases[] = {{100, 300, 200}, {100, 151, 125}, {100, 51, 76}};
    // Half the width, cut toward zero, is added to the left edge. From 100 to 151 that is 51 / 2 =
    // 25, giving 125; from 100 to 51 it is -49 / 2 = -24, giving 76, where halving the sum of the
    // edges would give 75.
    for (const auto& c : cases)
    {
        Path_TLV* tlv = LoadOne(Rec(20, c.x1, -40, c.x2, 200));
        const FP_Point place = HoneyPlaceOf(FactoryRecord(tlv, InfoOf(0, 0), 24));
        EXPECT_EQ(place.x, FP_FromInteger(c.x)) << c.x2;
        EXPECT_EQ(place.y, FP_FromInteger(-16));
    }
    const Outcome made = CallSupplied(&Factory_Honey_4844A0, 0, 0);
    EXPECT_EQ(made.Made("Hesk::Honey"), 1);
}

TEST_F(HeskObjectFactorySpecialTest, HoistOfKind2MakesFallingRocksAndAnyOtherGivesItsRecordBack)
{
    for (const s16 kind : {0, 1, 2, 3})
    {
        SCOPED_TRACE(kind);
        LoadOne(Rec(3, 100, 40, 300, 200, 26, {{24, kind}}, 6));
        At(0, 0)->mFlags |= kBothFlags;
        Logging::ForgetNotImplementedWarningsForTests();
        // Files are requested whatever the kind, even for kinds that make nothing later.
        const Outcome loading = Call(&Factory_Hoist_487230, 0, 0, 1);
        EXPECT_TRUE(loading.Requested());
        EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, kBothFlags);

        // The heap is still without those files, so coming through without a fatal shows that
        // construct mode does not check for them.
        const Outcome outcome = Call(&Factory_Hoist_487230, 0, 0, kConstruct);
        EXPECT_EQ(outcome.fatal, "") << "no checks";
        EXPECT_EQ(outcome.Made("Hesk::HoistRocksEffect"), kind == 2 ? 1 : 0);
        // Kind 2 keeps its record marked as in use. For the others both flags are cleared, which
        // lets the record be used again.
        EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, kind == 2 ? kBothFlags : 0);
        EXPECT_EQ(At(0, 0)->mTlvState, 6);
    }
}

TEST_F(HeskObjectFactorySpecialTest, MountStartSpawnsWithoutChecksAndPutsAnExistingMountAtTheCorner)
{
    LoadOne(Rec(70, 130, 45, 300, 200));
    Yarb mount;
    mount.mPosX = FP_FromInteger(1);
    mount.mPosY = FP_FromInteger(2);
    // The factory finds the existing mount through this global, so pointing it at a local object
    // is enough to watch the move.
    gYarb_507680 = &mount;
    const Outcome loading = Call(&Factory_Yarb_4873D0, 0, 0, 1);
    EXPECT_TRUE(loading.Requested());
    EXPECT_EQ(mount.mPosX, FP_FromInteger(1));

    const Outcome outcome = Call(&Factory_Yarb_4873D0, 0, 0, kConstruct);
    EXPECT_EQ(outcome.fatal, "");
    EXPECT_EQ(outcome.Made("Hesk::Yarb"), 1);
    EXPECT_EQ(mount.mPosX, FP_FromInteger(130));
    EXPECT_EQ(mount.mPosY, FP_FromInteger(45));

    // Lets go of the local mount and covers the case of none at all, where the factory must not
    // follow the null pointer.
    gYarb_507680 = nullptr;
    EXPECT_EQ(Call(&Factory_Yarb_4873D0, 0, 0, kConstruct).fatal, "");
}

// ---- Short records ----------------------------------------------------------------------------------

TEST_F(HeskObjectFactorySpecialTest, ARecordShorterThanItsFactoryReadsIsFatalBeforeAnythingChanges)
{
    // Each length is below the one used for that type elsewhere here: 28 bytes for doves ends just
    // before their size field at offset 28, and 26 for a lift stop just before its start field.
    const std::pair<s16, u16> cases[] = {{3, 24}, {8, 26}, {12, 28}, {57, 26}, {106, 24}};
    for (const auto& [type, length] : cases)
    {
        for (const s16 mode : {0, 1})
        {
            SCOPED_TRACE("type " + std::to_string(type) + " mode " + std::to_string(mode));
            LoadOne(Rec(type, 100, 40, 300, 200, length, {}, 2));
            At(0, 0)->mFlags |= kBothFlags;
            // With the doves' animation present, a dove record can't fail on the resource check,
            // and the fatal has to come from its length.
            ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Anim, 60, 16);
            sRandomSeed_5D1E10 = 3;
            const Outcome outcome = Call(sFactoryTable[type], 0, 0, mode);
            EXPECT_NE(outcome.fatal.find("is " + std::to_string(length) + " bytes long"), std::string::npos)
                << outcome.fatal;
            EXPECT_FALSE(outcome.Requested());
            // The length is tested ahead of everything else, so no request is made, no flag is
            // cleared and no random number is drawn.
            EXPECT_EQ(At(0, 0)->mFlags & kBothFlags, kBothFlags);
            EXPECT_EQ(sRandomSeed_5D1E10, 3);
        }
    }
}

} // namespace

} // namespace HeskObjectFactorySpecialTests
