/*
 * Checks how the hero reacts to path records at his feet, to a trap door opening under him and to
 * a bird portal he jumps into. The record tests build a path whose cell 1 holds the records, pass
 * what is found at the hero's point to his collision handler, then read back his fields, the
 * switches and the record bytes in the loaded path. The portal tests use a scripted portal and
 * step the hero's portal states by hand, so that the world can be checked between two calls.
 * Switches, map, events and the controlled character are global, which is why the loops set or
 * restore them for each case.
 */
#include "Core/Grid.hpp"
#include "Hero/BirdPortal.hpp"
#include "Map/PathTables.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Psx/Primitives.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <algorithm>
#include <csignal>
#include <string>

namespace JexPathRecordsTests {

using namespace JexTesting;
using LivingWorld::Half;

namespace {

// The hero stands at (kHeroX, kFloorY) in cell 1; every record below lies over him.
constexpr s16 kHeroX = 512;
// The hero's point lies inside this box, which reaches from 30 above the floor line to 5 below it.
// The test of short records spells out the corner as (500, 170) in its expected messages, so a
// change of left or top has to be made there too.
constexpr s16 kRecordLeft = 500;
constexpr s16 kRecordTop = kFloorY - 30;
constexpr s16 kRecordRight = 525;
constexpr s16 kRecordBottom = kFloorY + 5;
// Must stay the cell that contains kHeroX: HeroOver fills this cell alone and leaves the one
// before it empty, so with another x the lookup would find no record.
constexpr std::size_t kHeroCell = 1;

// The scale is the record's own filter: 0 takes a hero of either size, 1 only a full-size one and
// 2 only a half-size one. The save id ends up in mContinuePointSaveId when the point fires.
Fixtures::PathRecordDesc ContinuePoint(u16 scale, u16 saveId)
{
    return Fixtures::ContinuePointRecord(kRecordLeft, kRecordTop, kRecordRight, kRecordBottom, scale, saveId);
}

Fixtures::PathRecordDesc Resetter(const Fixtures::SwitchResetterFields& fields)
{
    return Fixtures::SwitchResetterRecord(kRecordLeft, kRecordTop, kRecordRight, kRecordBottom, fields);
}

class JexPathRecordsTest : public JexTest
{
protected:
    // A hero over the records of his cell.
    Jex* HeroOver(std::vector<Fixtures::PathRecordDesc> records)
    {
        std::vector<std::vector<Fixtures::PathRecordDesc>> cells(kHeroCell + 1);
        cells[kHeroCell] = std::move(records);
        return StandingHero(kHeroX, {}, cells);
    }

    // The update's hand-over: the records at the hero's point.
    static void Touch(Jex* hero)
    {
        // Both corners of the query are the hero's position, so it asks for records at one point
        // and not over his whole rectangle. The handler goes on from the record found to the
        // others at that point by itself.
        hero->vOn_TLV_Collision(sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, hero->mPosX, hero->mPosY, hero->mPosX,
                                                                      hero->mPosY));
    }

    Path_TLV* RecordOfCell(std::size_t index) const
    {
        // Points into the loaded path block, not at a copy, so whatever the handler wrote to
        // mTlvState or mFlags shows here. The index counts records in the order given to HeroOver.
        return reinterpret_cast<Path_TLV*>(*sPath_dword_BB47C0->pathResource + mLayout.RecordStart(kHeroCell, index));
    }

    static void SetAllSwitches()
    {
        // Ids 0 and 1 are written as well. Their stored values must survive a resetter whose range
        // covers them, and that can be seen only if they start at 1.
        for (u16 id = 0; id < kSwitchStatesCount; ++id)
        {
            SwitchStates_Set_465FF0(id, 1);
        }
    }
};

// ---- Continue points --------------------------------------------------------------------------------

TEST_F(JexPathRecordsTest, AContinuePointFiresOnceForAHeroOfItsScaleWhoIsAlive)
{
    struct Case
    {
        const char* what;
        u16 recordScale;
        FixedPoint heroScale;
        bool dead;
        bool electrocuted;
        bool fires;
    };
    // Scale 0 is the one value that ignores the hero's size. A value of 3 matches neither size, so
    // the point stays unused even for a full-size hero.
    const Case cases[] = {
        {"any scale, full-size hero", 0, FP(1), false, false, true},
        {"any scale, half-size hero", 0, Half(), false, false, true},
        {"full size only, full-size hero", 1, FP(1), false, false, true},
        {"full size only, half-size hero", 1, Half(), false, false, false},
        {"half size only, half-size hero", 2, Half(), false, false, true},
        {"half size only, full-size hero", 2, FP(1), false, false, false},
        {"an unknown scale", 3, FP(1), false, false, false},
        {"a dead hero", 0, FP(1), true, false, false},
        {"an electrocuted hero", 0, FP(1), false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = HeroOver({ContinuePoint(c.recordScale, 42)});
        hero->mSpriteScale = c.heroScale;
        // The hero's old id 7 differs from the record's 42, so the check below can tell an id that
        // was taken over from one left alone.
        hero->mContinuePointSaveId = 7;
        if (c.dead)
        {
            // Zero health is enough to count as dead here; the eDead flag is not set.
            hero->mHealth = FP(0);
        }
        if (c.electrocuted)
        {
            hero->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
        }

        Touch(hero);

        EXPECT_EQ((hero->mJexFlags2 & Jex::eWriteRestartSave) != 0, c.fires);
        EXPECT_EQ(hero->mContinuePointSaveId, c.fires ? 42 : 7);
        // The record is marked as used only when it fired, so a touch by a hero of the wrong size
        // does not use the point up.
        EXPECT_EQ(RecordOfCell(0)->mTlvState, c.fires ? 1 : 0);
        if (c.fires)
        {
            // Flag and id are put back so that a second firing would show. The hero is then as he
            // was before the first touch, and what differs is the record's state, now 1.
            hero->mJexFlags2 = 0;
            hero->mContinuePointSaveId = 7;
            Touch(hero);
            EXPECT_EQ(hero->mJexFlags2 & Jex::eWriteRestartSave, 0) << "a used continue point never fires again";
            EXPECT_EQ(hero->mContinuePointSaveId, 7);
        }
        Destroy(hero);
    }
}

TEST_F(JexPathRecordsTest, EveryRecordAtThePointActsInTurn)
{
    Fixtures::SwitchResetterFields clear;
    // Both ends of the range belong to it, so first and last set to 10 name a single switch.
    clear.clearSwitches = 1;
    clear.firstSwitch = 10;
    clear.lastSwitch = 10;
    // An invisible zone between them does nothing to the hero and does not stop the walk.
    Jex* hero = HeroOver({ContinuePoint(0, 5),
                          Fixtures::InvisibleZoneRecord(kRecordLeft, kRecordTop, kRecordRight, kRecordBottom),
                          Resetter(clear)});
    // The switch starts on, so reading 0 afterwards proves that the walk reached the third record.
    SwitchStates_Set_465FF0(10, 1);

    Touch(hero);

    EXPECT_EQ(hero->mContinuePointSaveId, 5);
    EXPECT_EQ(SwitchStates_Get_466020(10), 0);
}

// ---- Death drops ------------------------------------------------------------------------------------

TEST_F(JexPathRecordsTest, ADeathDropSoundsTheAlarmAndDropsTheHeroUnlessHeRidesTheMineCarOnLevelOne)
{
    struct Case
    {
        const char* what;
        bool inMineCar;
        s16 level;
        bool dies;
    };
    // Car and level have to come together to spare him: the last case has the car on level 2, and
    // he still dies.
    const Case cases[] = {
        {"on foot, level 1", false, 1, true},
        {"in the mine car, level 1", true, 1, false},
        {"in the mine car, level 2", true, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = HeroOver({Fixtures::DeathDropRecord(kRecordLeft, kRecordTop, kRecordRight, kRecordBottom)});
        LivingWorld::Living* car = nullptr;
        if (c.inMineCar)
        {
            car = Make(FP(kHeroX), FP(kFloorY), FP(1), MivoTypes::eMineCar_89);
            // Riding is expressed through the controlled character alone. The car is a plain
            // living object with the mine car's type, and the hero himself stands where he always
            // does.
            sControlledCharacter_5C1B8C = car;
        }
        gMap_5C3030.currentLevel = c.level;
        // The surviving case expects no source for the four events, so whatever an earlier case
        // sounded has to be gone before the touch.
        Events_Reset_422D70();

        Touch(hero);
        Events_Reset_Active_422DA0();

        // A drop is motion 56 and eDead together with four noise events that name the hero as
        // their source. A spared hero keeps motion 0 and sounds none of them.
        EXPECT_EQ(hero->mCurrentMotion, c.dies ? 56 : 0);
        EXPECT_EQ((hero->mJexFlags & Jex::eDead) != 0, c.dies);
        for (const s16 event : {kEventNoise, kEventSuspiciousNoise, kEventLoudNoise, kEventSpeaking})
        {
            EXPECT_EQ(Event_Get_422C00(event), c.dies ? hero : nullptr) << event;
        }
        gMap_5C3030.currentLevel = 0;
        // The global pointer has to leave the car before the car is destroyed, or it would point
        // at a dead object.
        sControlledCharacter_5C1B8C = hero;
        if (car)
        {
            Destroy(car);
        }
        Destroy(hero);
    }
}

// ---- Switch resetters -------------------------------------------------------------------------------

TEST_F(JexPathRecordsTest, ASwitchResetterClearsItsClampedRangeButTheKeptSwitchAndTheFixedOnes)
{
    struct Case
    {
        const char* what;
        u16 clearSwitches;
        s16 first;
        s16 last;
        s16 keep;
        // The ids that must read 0 afterwards; the check demands that the ids not listed here
        // still hold 1.
        std::vector<u16> cleared;
    };
    // The expected result of the widest range. It starts at 2 because ids 0 and 1 are never
    // cleared, and leaves out 100 because that is the switch the case keeps.
    std::vector<u16> allButKept;
    for (u16 id = 2; id < kSwitchStatesCount; ++id)
    {
        if (id != 100)
        {
            allButKept.push_back(id);
        }
    }
    // From 0 to 5, ids 0 and 1 are fixed and 3 is kept, which leaves 2, 4 and 5. A range of 5 to 2
    // is not swapped round but counts as empty, and 300 to 400 clears nothing: clamping must not
    // turn it into the last switch of the table.
    const Case cases[] = {
        {"0 to 5 keeping 3", 1, 0, 5, 3, {2, 4, 5}},
        {"a reversed range", 1, 5, 2, 0, {}},
        {"a range past both ends", 1, -300, 32000, 100, allButKept},
        {"a range wholly above the table", 1, 300, 400, 0, {}},
        {"clear switches off", 0, 0, 5, 3, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SwitchResetterFields fields;
        fields.clearSwitches = c.clearSwitches;
        fields.firstSwitch = c.first;
        fields.lastSwitch = c.last;
        fields.keepSwitch = c.keep;
        Jex* hero = HeroOver({Resetter(fields)});
        SetAllSwitches();

        Fixtures::LogCapture log;
        Touch(hero);

        for (u16 id = 0; id < kSwitchStatesCount; ++id)
        {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), id) != c.cleared.end();
            // The table itself: ids 0 and 1 read fixed values whatever it holds.
            ASSERT_EQ(sSwitchStates_5C1A28.mData[id], cleared ? 0 : 1) << "switch " << id;
        }
        EXPECT_FALSE(log.Contains("exceeds 255")) << "the range is clamped, not tried id by id";
        // The record counts as used in all these cases, also where no switch changed, as with the
        // reversed range or with clearing turned off.
        EXPECT_EQ(RecordOfCell(0)->mTlvState, 1);
        Destroy(hero);
    }
}

TEST_F(JexPathRecordsTest, AUsedSwitchResetterActsAgainOnlyWhenItActsEveryTime)
{
    for (const u16 everyTime : {u16{0}, u16{1}})
    {
        Fixtures::SwitchResetterFields fields;
        fields.clearSwitches = 1;
        fields.firstSwitch = 20;
        fields.lastSwitch = 20;
        fields.everyTime = everyTime;
        Jex* hero = HeroOver({Resetter(fields)});
        Touch(hero);
        // The first touch cleared the switch and used the record. With the switch on again, the
        // second touch leaves 0 if the record acted and 1 if it was passed over.
        SwitchStates_Set_465FF0(20, 1);

        Touch(hero);

        EXPECT_EQ(SwitchStates_Get_466020(20), everyTime ? 0 : 1) << everyTime;
        Destroy(hero);
    }
}

// Makes the level table's entry of the world's path describe the world's path block, as a level
// archive's path data would, so that the path can be named by level and path id.
class LevelPathGuard
{
public:
    // Overwrites the shared entry of level 0, path 1, the same pair that the test names through
    // currentLevel 0 and pathToReset 1.
    explicit LevelPathGuard(const PathData& world)
        : mEntry(Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData), mSaved(*mEntry)
    {
        *mEntry = world;
    }
    ~LevelPathGuard() { *mEntry = mSaved; }
    // A copy would write the saved entry back a second time, so copying is barred.
    LevelPathGuard(const LevelPathGuard&) = delete;
    LevelPathGuard& operator=(const LevelPathGuard&) = delete;

private:
    // The order of these two members matters: mSaved is initialised from *mEntry, so the pointer
    // has to be declared, and thus set, first.
    PathData* mEntry;
    PathData mSaved;
};

TEST_F(JexPathRecordsTest, ASwitchResetterFreesTheRecordsOfThePathItNamesWhenTheLevelHasIt)
{
    struct Case
    {
        u16 pathToReset;
        bool freed;
    };
    // Path 1 is the one whose entry the guard fills; the level does not have the other two, and
    // naming them must leave the records alone. 40000 is also above 32767, so read as a signed
    // 16-bit number it would become 40000 - 65536 = -25536.
    for (const Case& c : {Case{1, true}, Case{kPathsPerLevel, false}, Case{40000, false}})
    {
        Fixtures::SwitchResetterFields fields;
        fields.resetPath = 1;
        fields.pathToReset = c.pathToReset;
        // The second record is the witness. Its box from 0 to 10 is far from the hero, so the
        // touch does not act on it, and a change of its flags can come only from the reset of the
        // path.
        Jex* hero = HeroOver({Resetter(fields), Fixtures::InvisibleZoneRecord(0, 0, 10, 10)});
        const LevelPathGuard guard(mData);
        gMap_5C3030.currentLevel = 0;
        RecordOfCell(1)->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;

        Touch(hero);

        EXPECT_EQ(RecordOfCell(1)->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp),
                  c.freed ? 0 : Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp)
            << c.pathToReset;
        Destroy(hero);
    }
}

TEST_F(JexPathRecordsTest, ARecordTooShortForItsFieldsIsFatal)
{
    struct Case
    {
        Fixtures::PathRecordDesc record;
        std::string fault;
    };
    Fixtures::PathRecordDesc shortPoint = ContinuePoint(0, 1);
    // Without a payload just the 16-byte header is left, so a field expected at offset 16 begins
    // exactly where the record ends.
    shortPoint.payload.clear();
    Fixtures::SwitchResetterFields clear;
    clear.clearSwitches = 1;
    Fixtures::PathRecordDesc shortResetter = Resetter(clear);
    // Header and payload make 16 + 4 = 20 bytes: fields within the first four payload bytes can
    // still be read, and the one at offset 20 is the first to fail.
    shortResetter.payload.resize(4);
    const Case cases[] = {
        {shortPoint, "Path record of kind 0 at (500, 170) of level 0 path 1 is 16 bytes long, too short for its "
                     "field at 16"},
        {shortResetter, "Path record of kind 76 at (500, 170) of level 0 path 1 is 20 bytes long, too short for its "
                        "field at 20"},
    };
    for (const Case& c : cases)
    {
        Jex* hero = HeroOver({c.record});
        Fixtures::TempDir dir;
        // The touch is expected to end in an abort, so it runs in a child process and the test
        // lives on to look at the signal and the output.
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&] { Touch(hero); });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_GE(Fixtures::FindLine(child.Lines(), c.fault), 0) << child.output;
        Destroy(hero);
    }
}

// ---- Trap doors -------------------------------------------------------------------------------------

// A wheel that records how it was told to stop.
class StopWatchingWheel : public WorkWheel
{
public:
    // Does just the base construction and sets the type, so the hero can find the wheel by its id
    // without the set-up of a full one.
    void Make()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        SetType(MivoTypes::eWorkWheel_148);
    }
    // Replaces the wheel's own stop. The list keeps the argument of each call in order, so both
    // the number of stops and the switch request can be checked.
    void vStopTurning_4E3A60(s16 bResetSwitch) override { mStops.push_back(bResetSwitch); }
    std::vector<s16> mStops;
};

TEST_F(JexPathRecordsTest, AnOpeningTrapDoorDropsTheHeroOffAndStopsHisWheelWithoutItsSwitch)
{
    for (const bool dead : {false, true})
    {
        Jex* hero = StandingHero(kHeroX);
        LivingWorld::Platform* platform = MakePlatform(480, kFloorY, 540, kFloorY + 30);
        // The link has two sides, the platform's count and the hero's platform id. Both are set up
        // by hand here, and both must be undone by the trap door.
        platform->vAddCount(hero);
        hero->mPlatformId = platform->mObjectId;
        auto* wheel = mivo_new<StopWatchingWheel>();
        wheel->Make();
        hero->mWorkWheelId = wheel->mObjectId;
        // Three units above the platform's line, so that mLastLineY can be seen to take the hero's
        // own height and not that of the line.
        hero->mPosY = FP(kFloorY - 3);
        // A dead hero is let off the platform and the wheel like a living one, but his motion is
        // not replaced: he stays in 57 where the other goes to 93.
        if (dead)
        {
            hero->mJexFlags |= Jex::eDead;
            hero->mCurrentMotion = 57;
        }

        hero->vOnTrapDoorOpen();

        EXPECT_EQ(hero->mCurrentMotion, dead ? 57 : 93) << dead;
        EXPECT_EQ(hero->mPlatformId, -1);
        EXPECT_EQ(platform->mCount, 0);
        EXPECT_EQ(hero->mLastLineY, FP(kFloorY - 3));
        EXPECT_EQ(wheel->mStops, std::vector<s16>{0});

        // Without a platform nothing happens, the wheel included.
        hero->mCurrentMotion = 0;
        hero->vOnTrapDoorOpen();
        EXPECT_EQ(hero->mCurrentMotion, 0);
        EXPECT_EQ(wheel->mStops.size(), 1u);
        Destroy(wheel);
        Destroy(platform);
        Destroy(hero);
    }
}

// ---- Bird portals -----------------------------------------------------------------------------------

// A portal that stands in for the real one on the hero's road through it: it agrees to be
// entered, counts what the hero asks of it and re-opens at the exit the test names.
class RoadPortal : public LivingWorld::Portal
{
public:
    void vKillPortalClipper_499610() override { mCalls.push_back("kill clipper"); }
    void vGiveVortaal_499680(s16 bPlaySound) override
    {
        mCalls.push_back("give vortaal " + std::to_string(bPlaySound));
    }
    // Copies the exit chosen by the test into the fields from which the hero is placed. They
    // change only on this call, so a hero placed before it would not end up beside the chosen
    // exit.
    void vExitPortal_499870() override
    {
        mCalls.push_back("exit");
        mExitX = mExitAtX;
        mExitY = mExitAtY;
        mEnterSide = mExitEnterSide;
    }
    // Unlike the other overrides this one passes the call on after noting it, so the base class
    // still decides the result.
    s16 vPortalClipper(s16 bOnlyWhenOpen) override
    {
        mCalls.push_back("clipper " + std::to_string(bOnlyWhenOpen));
        return LivingWorld::Portal::vPortalClipper(bOnlyWhenOpen);
    }

    std::vector<std::string> mCalls;
    FixedPoint mExitAtX;
    FixedPoint mExitAtY;
    s16 mExitEnterSide = 0;
};

class JexPortalTest : public JexPathRecordsTest
{
protected:
    RoadPortal* MakeRoadPortal(FixedPoint x, PortalType type = PortalType::Jex_0)
    {
        auto* portal = mivo_new<RoadPortal>();
        portal->Make(x, FP(kFloorY), 1);
        portal->mPortalType = type;
        return portal;
    }

    // A hero flying right into the portal, with the portal recorded.
    Jex* Flying(RoadPortal* portal, FixedPoint scale)
    {
        Jex* hero = StandingHero(kHeroX);
        hero->mSpriteScale = scale;
        // Without a line he is airborne. Sub-state 0 below is the flight towards the portal; a
        // test that starts further in overwrites it.
        hero->mCollisionLine = nullptr;
        hero->mCurrentMotion = 28;
        hero->mVelocityX = FP(4);
        hero->mVelocityY = FP(-2);
        hero->mBirdPortalId = portal->mObjectId;
        hero->mPortalSubState = 0;
        return hero;
    }

    static bool Rendered(const Jex* hero) { return (hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0; }
};

TEST_F(JexPortalTest, OnlyAPortalForTheHeroIsEntered)
{
    struct Case
    {
        PortalType type;
        bool entered;
    };
    for (const Case& c : {Case{PortalType::Jex_0, true}, Case{PortalType::Qel_1, false},
                          Case{PortalType::Vortaal_2, false}})
    {
        Jex* hero = StandingHero(kHeroX);
        RoadPortal* portal = MakeRoadPortal(FP(kHeroX + 40), c.type);

        EXPECT_EQ(hero->vIntoBirdPortal(3), c.entered ? portal : nullptr) << static_cast<s32>(c.type);
        // The running jump begins whatever the portal's type is; the type decides only whether the
        // portal's id is recorded for the flight.
        hero->EnterRunningJump();
        EXPECT_EQ(hero->mBirdPortalId, c.entered ? portal->mObjectId : -1) << static_cast<s32>(c.type);
        EXPECT_EQ(hero->mCurrentMotion, 30);
        Destroy(portal);
        Destroy(hero);
    }
}

TEST_F(JexPortalTest, TheHeroFallsUntilHisWholeRectangleIsPastThePortalAndThenVanishes)
{
    struct Case
    {
        FixedPoint scale;
        // 1.8 × scale, truncated to the fixed-point step.
        s32 gravityRaw;
    };
    // With 65536 steps to a unit, 1.8 is 117964.8 steps and 0.9 is 58982.4, which gives the two
    // truncated values.
    for (const Case& c : {Case{FP(1), 117964}, Case{Half(), 58982}})
    {
        RoadPortal* portal = MakeRoadPortal(FP(kHeroX + 30));
        Jex* hero = Flying(portal, c.scale);
        const FixedPoint portalX = portal->mXPos;

        bool vanished = false;
        // The limit keeps a hero who never vanishes from looping for ever: 40 steps of 4 units
        // make 160, against the 30 units to the portal.
        for (s32 step = 0; step < 40 && !vanished; ++step)
        {
            PSX_RECT rect = {};
            // The rectangle is taken before the step because the state decides from the position
            // he enters it with. The comparison is strict, so a left edge exactly at the portal's
            // x is not past it yet.
            hero->vGetBoundingRect(&rect, 1);
            const bool past = FP_Greater(FP(rect.x), portalX);
            const FixedPoint x = hero->mPosX;
            const FixedPoint y = hero->mPosY;
            const FixedPoint vy = hero->mVelocityY;

            hero->IntoPortalStates_451990();

            vanished = !Rendered(hero);
            ASSERT_EQ(vanished, past) << "step " << step;
            // On the vanishing step the velocity is zeroed first and gravity added after that, so
            // he still sinks by one step of gravity. Before that he keeps 4 across; the first
            // full-size step gives -131072 + 117964 = -13108 raw, so he still rises a little.
            const FixedPoint vx = vanished ? FP(0) : FP(4);
            const FixedPoint vyAfter = FP_Add(vanished ? FP(0) : vy, Raw(c.gravityRaw));
            EXPECT_EQ(hero->mVelocityY, vyAfter);
            EXPECT_EQ(hero->mVelocityX, vx);
            EXPECT_EQ(hero->mPosX, FP_Add(x, vx));
            EXPECT_EQ(hero->mPosY, FP_Add(y, vyAfter));
        }
        ASSERT_TRUE(vanished);
        EXPECT_EQ(hero->mPortalSubState, 1);
        // The whole list is compared, so a call repeated on any of the steps before would fail as
        // well.
        EXPECT_EQ(portal->mCalls, (std::vector<std::string>{"kill clipper", "give vortaal 1"}));
        Destroy(hero);
        Destroy(portal);
    }
}

TEST_F(JexPortalTest, ThePortalChangesTheMapThenLetsTheHeroOutBesideItsExit)
{
    struct Case
    {
        s16 exitEnterSide;
        FixedPoint scale;
        s16 movie;
    };
    // Side 1 puts him one grid block to the right of the exit and facing left, side 0 one block to
    // the left and facing right. A movie id of 0 means an instant change of screen.
    const Case cases[] = {
        {1, FP(1), 0},
        {0, FP(1), 7},
        {1, Half(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.exitEnterSide);
        RoadPortal* portal = MakeRoadPortal(FP(kHeroX + 30));
        portal->mExitLevel = 2;
        portal->mExitPath = 3;
        portal->mExitCamera = 4;
        portal->mMovieId = c.movie;
        portal->mExitAtX = FP(600);
        portal->mExitAtY = FP(180);
        portal->mExitEnterSide = c.exitEnterSide;
        Jex* hero = Flying(portal, c.scale);
        hero->mPortalSubState = 1;
        hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        hero->mVelocityY = FP(0);
        // A leftover value that has to be gone once he is placed at the exit.
        hero->mXDeceleration = FP(3);

        // Inside: nothing until the portal has closed behind him.
        hero->IntoPortalStates_451990();
        EXPECT_EQ(hero->mPortalSubState, 1);
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        // No update of the portal runs in this test, so its state is moved by hand. Until it reads
        // this value the hero neither changes his sub-state nor asks for a new map.
        portal->mState = BirdPortal::kStateJexInside;
        hero->IntoPortalStates_451990();
        // The sub-states run 1, 4, 2: inside, map change requested, waiting at the exit. Each
        // takes a call of its own, which lets the map change between the request and the placing.
        EXPECT_EQ(hero->mPortalSubState, 4);
        EXPECT_EQ(gMap_5C3030.nextLevel, 2);
        EXPECT_EQ(gMap_5C3030.nextPath, 3);
        EXPECT_EQ(gMap_5C3030.nextCamera, 4);
        EXPECT_EQ(gMap_5C3030.swapEffect,
                  c.movie ? CameraSwapEffects::ePlay1FMV_5 : CameraSwapEffects::eInstantChange_0);
        EXPECT_EQ(gMap_5C3030.movieId, static_cast<u16>(c.movie));

        // Arrived: beside the exit, one block away on the side he comes out of.
        hero->IntoPortalStates_451990();
        EXPECT_EQ(hero->mPortalSubState, 2);
        const bool facesLeft = (hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
        EXPECT_EQ(facesLeft, c.exitEnterSide == 1);
        const FixedPoint grid = ScaleToGridSize_4498B0(c.scale);
        EXPECT_EQ(hero->mPosX, c.exitEnterSide == 1 ? FP_Add(FP(600), grid) : FP_Subtract(FP(600), grid));
        EXPECT_EQ(hero->mPosY, FP(180));
        EXPECT_EQ(hero->mLastLineY, FP(180));
        EXPECT_EQ(hero->mVelocityY, FP(0));
        EXPECT_EQ(hero->mXDeceleration, FP(0));
        EXPECT_FALSE(Rendered(hero));

        // Coming out: hidden until the portal has opened at the exit, then hopping out.
        hero->IntoPortalStates_451990();
        EXPECT_EQ(hero->mPortalSubState, 2);
        EXPECT_FALSE(Rendered(hero));
        portal->mState = BirdPortal::kStateJexExiting;
        sGnFrame_5C1B84 = 100;
        hero->IntoPortalStates_451990();
        EXPECT_TRUE(Rendered(hero));
        EXPECT_EQ(hero->mCurrentMotion, 27);
        EXPECT_EQ(hero->mBirdPortalId, -1);
        EXPECT_EQ(portal->mState, 21);
        // The portal gets a deadline 30 frames ahead of the frame counter: 100 + 30 = 130.
        EXPECT_EQ(portal->mTimer, 130);
        EXPECT_EQ(portal->mCalls, (std::vector<std::string>{"exit", "clipper 0"}));

        // The change was requested but not carried out here, so the request is withdrawn before
        // the next case.
        gMap_5C3030.changeState = 0;
        Destroy(hero);
        Destroy(portal);
    }
}

TEST_F(JexPortalTest, WithoutItsPortalTheHeroStaysAsHeIs)
{
    RoadPortal* portal = MakeRoadPortal(FP(kHeroX + 30));
    Jex* hero = Flying(portal, FP(1));
    // An id that differs from -1 but is not this portal's. The real portal stays in the world, and
    // its empty call list shows that it is not taken instead.
    hero->mBirdPortalId = portal->mObjectId + 1000;
    const FixedPoint x = hero->mPosX;
    const FixedPoint vy = hero->mVelocityY;

    hero->IntoPortalStates_451990();

    EXPECT_EQ(hero->mPosX, x);
    EXPECT_EQ(hero->mVelocityY, vy);
    EXPECT_TRUE(portal->mCalls.empty());
    Destroy(hero);
    Destroy(portal);
}

} // namespace

} // namespace JexPathRecordsTests
