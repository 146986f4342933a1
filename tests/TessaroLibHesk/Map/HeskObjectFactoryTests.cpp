/*
 * Runs path object factories over records built into a loaded path block and checks what each call
 * leaves behind: log lines, a fatal message, the count of queued files and the bytes of the block.
 * The kRows table drives the tests, and a row's shape decides which of them call its factory.
 * Where a factory should only pass work on to the shared request or check function, the expected
 * result is not written out but taken by calling that function on an identical fresh record. Every
 * such comparison therefore needs a record loaded first, since the helpers read through the handle
 * that loading sets. The last test goes through the map's loader instead of calling factories
 * directly.
 */
#include "Map/HeskObjectFactory.hpp"

#include "Core/HeskGameLists.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskFactoryPlaceholders.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactoryFiles.hpp"
#include "Map/HeskPathTables.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Hesk/HeskFactoryTest.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace HeskObjectFactoryTests {

namespace {

using namespace Hesk;
using Fixtures::HeskPathBlockDesc;
using Fixtures::HeskPathRecord;

// Level 1's path 20, its records in cell 0.
constexpr s16 kLevel = 1;
constexpr s16 kPath = 20;

// Groups factories by what a call is expected to do, which picks the loops a row takes part in. A
// wrong shape can silently drop a factory from a test, because the loops skip the shapes they
// don't handle.
enum class Shape
{
    Empty,
    // Modes 1 and 2 request resources; the other modes tried clear the created and used-up flags
    // and log nothing.
    RecordOnly,
    Plain,
    // A plain factory whose object is built: the object's own tests make it through the factory.
    Built,
    // Held only to its place in the factory table: none of the loops here calls a factory of this
    // shape.
    Special,
};

struct TypeRow
{
    s16 type;
    TFactoryFn factory;
    Shape shape;
    // Read only for Plain rows, where null means that a successful construct call is expected to
    // log no line at all.
    const char* className; // what a plain factory makes; null once the class is built
};

// Rows must stay in type order, since the short-record test takes kRows[24] and expects it to be
// type 24.
const TypeRow kRows[] = {
    {0, &Factory_ContinuePoint_Null_4817D0, Shape::Empty, nullptr},
    {1, &Factory_PathTransition_Null_481720, Shape::Empty, nullptr},
    {2, &Factory_ContinueZone_Null_481830, Shape::Empty, nullptr},
    {3, &Factory_Hoist_487230, Shape::Special, nullptr},
    {4, &Factory_Edge_481730, Shape::RecordOnly, nullptr},
    {5, &Factory_DeathDrop_Null_4817B0, Shape::Empty, nullptr},
    {6, &Factory_Door_481C80, Shape::Plain, "Hesk::Door"},
    {7, &Factory_ShadowZone_482080, Shape::Built, "Hesk::ShadowZone"},
    {8, &Factory_LiftPoint_4820F0, Shape::Special, nullptr},
    {9, &Factory_Null_482E70, Shape::Empty, nullptr},
    {10, &Factory_Null_483D90, Shape::Empty, nullptr},
    {11, &Factory_WellExpress_483340, Shape::Special, nullptr},
    {12, &Factory_Dove_4834C0, Shape::Special, nullptr},
    {13, &Factory_RockSack_483680, Shape::Plain, "Hesk::RockSack"},
    {14, &Factory_ZBall_483890, Shape::Plain, "Hesk::ZBall"},
    {15, &Factory_FallingItem_483940, Shape::Plain, "Hesk::FallingItem"},
    {16, &Factory_Null_482E90, Shape::Empty, nullptr},
    {17, &Factory_Null_482E80, Shape::Empty, nullptr},
    {18, &Factory_PullRingRope_483DA0, Shape::Plain, "Hesk::PullRingRope"},
    {19, &Factory_BackgroundAnimation_4840A0, Shape::Plain, "Hesk::BackgroundAnimation"},
    {20, &Factory_Honey_4844A0, Shape::Special, nullptr},
    {21, &Factory_Null_484640, Shape::Empty, nullptr},
    {22, &Factory_TimedMine_484650, Shape::Plain, "Hesk::TimedMine"},
    {23, &Factory_Null_482EA0, Shape::Empty, nullptr},
    {24, &Factory_Grox_482EC0, Shape::Plain, "Hesk::Grox"},
    {25, &Factory_Durg_485030, Shape::Plain, "Hesk::Durg"},
    {26, &Factory_Switch_485370, Shape::Plain, "Hesk::Lever"},
    {27, &Factory_BellHammer_4854B0, Shape::Plain, "Hesk::BellHammer"},
    {28, &Factory_StartController_Null_4817E0, Shape::Empty, nullptr},
    {29, &Factory_SecurityOrb_485550, Shape::Plain, "Hesk::SecurityOrb"},
    {30, &Factory_Null_4817F0, Shape::Empty, nullptr},
    {31, &Factory_Null_487070, Shape::Empty, nullptr},
    {32, &Factory_LiftQel_4857D0, Shape::Plain, "Hesk::Tallek"},
    {33, &Factory_Null_482EB0, Shape::Empty, nullptr},
    {34, &Factory_BeeSwarmHole_485E20, Shape::Plain, "Hesk::BeeSwarmHole"},
    {35, &Factory_Pulley_Null_481800, Shape::Empty, nullptr},
    {36, &Factory_HoneySack_485EF0, Shape::Plain, "Hesk::HoneySack"},
    {37, &Factory_JexStart_486050, Shape::Special, nullptr},
    {38, &Factory_YarbStart_Null_481810, Shape::Empty, nullptr},
    {39, &Factory_Null_486140, Shape::Empty, nullptr},
    {40, &Factory_YarbWall_487370, Shape::RecordOnly, nullptr},
    {41, &Factory_SlingQel_485A30, Shape::Plain, "Hesk::SlingTallek"},
    {42, &Factory_HoneyDrip_Null_481820, Shape::Empty, nullptr},
    {43, &Factory_BeeNest_486150, Shape::Plain, "Hesk::BeeNest"},
    {44, &Factory_Null_487080, Shape::Empty, nullptr},
    {45, &Factory_Well_4834A0, Shape::Special, nullptr},
    {46, &Factory_Mine_4848D0, Shape::Plain, "Hesk::Mine"},
    {47, &Factory_Uxb_484B70, Shape::Plain, "Hesk::UXB"},
    {48, &Factory_Spindrel_4861F0, Shape::Plain, "Hesk::Spindrel"},
    {49, &Factory_Bat_486630, Shape::Plain, "Hesk::Bat"},
    {50, &Factory_RingQel_4858F0, Shape::Plain, "Hesk::Tallek"},
    {51, &Factory_MovieStone_Null_487430, Shape::Empty, nullptr},
    {52, &Factory_BirdPortal_486710, Shape::Plain, "Hesk::BirdPortal"},
    {53, &Factory_BirdPortalExit_null_486700, Shape::Empty, nullptr},
    {54, &Factory_BellSong_487450, Shape::RecordOnly, nullptr},
    {55, &Factory_TrapDoor_4868E0, Shape::Built, "Hesk::TrapDoor"},
    {56, &Factory_RollingBall_486A60, Shape::Plain, "Hesk::RollingBall"},
    {57, &Factory_GroxLeftBound_482520, Shape::Special, nullptr},
    {58, &Factory_InvisibleZone_Null_481840, Shape::Empty, nullptr},
    {59, &Factory_RollingBallStopper_486B90, Shape::Plain, "Hesk::RollingBallStopper"},
    {60, &Factory_FootSwitch_486C60, Shape::Plain, "Hesk::FootSwitch"},
    {61, &Factory_SecurityClaw_486D50, Shape::Plain, "Hesk::SecurityClaw"},
    {62, &Factory_MotionDector_486FD0, Shape::Plain, "Hesk::MotionDetector"},
    {63, &Factory_Null_4870A0, Shape::Empty, nullptr},
    {64, &Factory_Null_481C70, Shape::Empty, nullptr},
    {65, &Factory_Null_4870B0, Shape::Empty, nullptr},
    {66, &Factory_GroxSpawner_482A00, Shape::Plain, "Hesk::GroxSpawner"},
    {67, &Factory_ElectricWall_4874E0, Shape::Plain, "Hesk::ElectricWall"},
    {68, &Factory_LiftMover_487580, Shape::Plain, nullptr},
    {69, &Factory_ChimeLock_4870D0, Shape::Plain, "Hesk::ChimeLock"},
    {70, &Factory_Yarb_4873D0, Shape::Special, nullptr},
    {71, &Factory_MeatSack_483790, Shape::Plain, "Hesk::MeatSack"},
    {72, &Factory_Vorn_4863E0, Shape::Plain, "Hesk::Vorn"},
    {73, &Factory_FlintLockFire_487640, Shape::Plain, "Hesk::FlintLockFire"},
    {74, &Factory_VornLeftBound_Null_481860, Shape::Empty, nullptr},
    {75, &Factory_VornRightBound_Null_481870, Shape::Empty, nullptr},
    {76, &Factory_GroxRightBound_4829D0, Shape::Special, nullptr},
    {77, &Factory_GroxPersist_Null_4829F0, Shape::Empty, nullptr},
    {78, &Factory_Null_4870C0, Shape::Empty, nullptr},
    {79, &Factory_EnemyStopper_Null_481880, Shape::Empty, nullptr},
    {80, &Factory_Null_4871C0, Shape::Empty, nullptr},
    {81, &Factory_InvisibleSwitch_481C10, Shape::Plain, "Hesk::InvisibleSwitch"},
    {82, &Factory_WorkerQel_485B20, Shape::Plain, "Hesk::Tallek"},
    {83, &Factory_GroxZCover_Null_481850, Shape::Empty, nullptr},
    {84, &Factory_DoorFlame_481E80, Shape::Plain, "Hesk::DoorFlame"},
    {85, &Factory_OneShotSwitchIdSetter_4871D0, Shape::Plain, "Hesk::OneShotSwitchIdSetter"},
    {86, &Factory_MovingBomb_484E00, Shape::Plain, "Hesk::MovingBomb"},
    {87, &Factory_MovingBombStopper_Null_484DF0, Shape::Empty, nullptr},
    {88, &Factory_MeatSaw_483F70, Shape::Plain, "Hesk::MeatSaw"},
    {89, &Factory_QelPathTrans_Null_4818B0, Shape::Empty, nullptr},
    {90, &Factory_MenuController_481AC0, Shape::Special, nullptr},
    {91, &Factory_481FB0, Shape::Special, nullptr},
    {92, &Factory_HintFly_4819E0, Shape::Plain, "Hesk::HintFly"},
    {93, &Factory_VornNoFall_Null_481890, Shape::Empty, nullptr},
    {94, &Factory_IdSplitter_4875E0, Shape::Plain, "Hesk::TimerTrigger"},
    {95, &Factory_SecurityDoor_487790, Shape::Plain, "Hesk::SecurityDoor"},
    {96, &Factory_Null_487440, Shape::Empty, nullptr},
    {97, &Factory_GrenadeMachine_487860, Shape::Plain, "Hesk::BoomMachine"},
    {98, &Factory_LCD_481950, Shape::Plain, "Hesk::LCDScreen"},
    {99, &Factory_YarbPathTrans_Null_4818C0, Shape::Empty, nullptr},
    {100, &Factory_HandStone_487480, Shape::RecordOnly, nullptr},
    {101, &Factory_CreditsController_481A50, Shape::Special, nullptr},
    {102, &Factory_Preloader_Null_4817A0, Shape::Empty, nullptr},
    {103, &Factory_StatusBoard_487AF0, Shape::Plain, "Hesk::LCDStatusBoard"},
    {104, &Factory_SwitchStateBooleanLogic_487B80, Shape::Plain, "Hesk::SwitchStateBooleanLogic"},
    {105, &Factory_MusicTrigger_482020, Shape::Plain, "Hesk::MusicTrigger"},
    {106, &Factory_LightEffect_484170, Shape::Special, nullptr},
    {107, &Factory_DurgSpawner_4851D0, Shape::Plain, "Hesk::DurgSpawner"},
    {108, &Factory_GasCountDown_487BE0, Shape::Plain, "Hesk::GasCountDown"},
    {109, &Factory_RingCancel_4818D0, Shape::Special, nullptr},
    {110, &Factory_GasEmitter_484110, Shape::Plain, "Hesk::GasEmitter"},
    {111, &Factory_ZzzSpawner_487C80, Shape::Plain, "Hesk::ZzzSpawner"},
    {112, &Factory_BackgroundBostrel_487CE0, Shape::Plain, "Hesk::BackgroundBostrel"},
    {113, &Factory_KillUnsavedQels_487DA0, Shape::Special, nullptr},
    {114, &Factory_SoftLanding_Null_4817C0, Shape::Empty, nullptr},
    {115, &Factory_ResetPath_Null_4818A0, Shape::Empty, nullptr},
};
// Types 0 to 115 make 116 rows, so a row left out stops the build. A swapped or repeated row would
// still compile; the table test compares the pointers.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kFactoryTypeCount);

// What one call left behind, and the files it queued.
struct Outcome : Fixtures::HeskFactoryOutcome
{
    s32 queuedFiles;
};

// Compares the base's lines and fatal text together with the queue count, so a factory that logs
// the right things but queues a different number of files is still unequal.
bool operator==(const Outcome& a, const Outcome& b)
{
    return a.lines == b.lines && a.fatal == b.fatal && a.queuedFiles == b.queuedFiles;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Outcome. Without it a failed comparison would not show the captured lines in readable form.
void PrintTo(const Outcome& outcome, std::ostream* os)
{
    *os << "{fatal \"" << outcome.fatal << "\", " << outcome.queuedFiles << " queued files, lines:";
    for (const std::string& line : outcome.lines)
    {
        *os << "\n  " << line;
    }
    *os << "}";
}

// The capture has to exist before the call and be read after it. A fatal error comes back as text,
// empty when there was none, so the test goes on. The file count is the whole queue at that
// moment, not the increase, so two outcomes are comparable only if both calls began with the same
// queue.
template <class Call>
Outcome Observe(Call&& call)
{
    Fixtures::LogCapture log;
    const std::string fatal = Fixtures::FatalOf(call);
    return {{log.Lines(), fatal}, ObjList_5009E0->Size()};
}

// Gives the complete line, level mark included, because the tests compare it for equality rather
// than search for a part of it.
std::string PlaceholderLine(const char* className)
{
    return std::string("Hesk::Factory_Placeholder [W] Not implemented: ") + className;
}

// Holds one loaded path block and the offset of its first record. Load or LoadOne must run before
// Record, Info, Block or Call, and each load replaces the handle, so a record pointer taken
// earlier must not be used afterwards.
class HeskObjectFactoryTest : public Fixtures::HeskFactoryTest
{
protected:
    // The path loaded with the chain in cell 0, the map on that cell.
    void Load(std::vector<HeskPathRecord> chain)
    {
        // Starts from the path's own description and replaces just the chains, so the block keeps
        // the layout that the path data expects.
        HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
        desc.chains = {std::move(chain)};
        mHandle = Fixtures::LoadHeskPathBlock(kLevel, kPath, desc);
        // The offset comes from the block's index entry for cell 0. Record adds it to the start of
        // the objects, and Info puts the same number into the record id, so both speak of the same
        // record.
        mFirstOffset = static_cast<u16>(Fixtures::HeskPathIndexEntries(desc).at(0));
        Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 0);
    }

    // One record of the type in cell 0, of the length given, its fields a pattern that no
    // disabled-resource bit pattern or kind depends on in particular.
    Path_TLV* LoadOne(s16 type, u16 length, u8 flags = 0, u8 state = 0)
    {
        HeskPathRecord record;
        record.type = type;
        record.state = state;
        record.x1 = 100;
        record.y1 = 40;
        record.x2 = 300;
        record.y2 = 200;
        // The fields behind the head are filled with zeros. The length must be at least the head
        // size, or the subtraction would turn into a huge count.
        record.fields.assign(length - Fixtures::kHeskRecordHeadSize, 0);
        Load({record});
        Path_TLV* tlv = Record();
        // The flags are added to the loaded record with OR, which keeps the ones the block already
        // has there.
        tlv->mFlags = static_cast<u8>(tlv->mFlags | flags);
        return tlv;
    }

    Path_TLV* Record() const
    {
        const PathData* data = Path_Get_Bly_Record_434650(static_cast<LevelIds>(kLevel), kPath)->mPathData;
        // Worked out from the handle at each call: start of the block, plus the offset of its
        // object area, plus the record's own offset.
        return reinterpret_cast<Path_TLV*>(*mHandle + data->mObjectOffset + mFirstOffset);
    }

    TlvItemInfoUnion Info() const { return TlvItemInfoUnion::Make(mFirstOffset, kLevel, kPath); }

    std::vector<u8> Block() const
    {
        // The size in the header counts the header too, so it is taken off to stop at the last
        // data byte. The result is a copy, which lets a test compare the block before and after a
        // call.
        return std::vector<u8>(*mHandle, *mHandle + ResourceManager::Get_Header_455620(mHandle)->mSize -
                                             sizeof(ResourceManager::Header));
    }

    Outcome Call(const TypeRow& row, s16 mode)
    {
        return Observe([&] { row.factory(Record(), &gMap_507BA8, Info(), mode); });
    }

    // The resources a construct call finds missing, one after another, each made present in turn
    // until the call gets past its checks; the outcome of that last call.
    Outcome ConstructWithMissingSupplied(const TypeRow& row, std::vector<std::pair<u32, u32>>& missing,
                                         bool direct = false)
    {
        // If a type checks A and then B, the first attempt stops at A, the second at B and the
        // third gets through, leaving {A, B} in the list. The list thus records the order of the
        // checks as well as their content. With direct set, only the type's check function runs
        // and no factory is involved, which gives the list to compare with.
        const std::optional<Outcome> outcome = Fixtures::HeskRetryWhileResourceMissing<Outcome>(
            200,
            [&] {
                return direct ? Observe([&] {
                    Factory_CheckResources(row.type, FactoryRecord(Record(), Info(), kMaxLength));
                })
                              : Call(row, 0);
            },
            [&](const Outcome& stopped, const std::optional<Fixtures::HeskMissingResource>& named) {
                // An attempt that stopped on a missing resource must not have reached the
                // placeholder already, as that would mean the object comes before the checks.
                if (stopped.Logged("Not implemented"))
                {
                    ADD_FAILURE() << "type " << row.type << " made its object before a check failed";
                }
                // Without a type and id there is nothing to supply, and another attempt would stop
                // at the same place.
                if (!named)
                {
                    ADD_FAILURE() << "type " << row.type << ": no missing resource named";
                    return false;
                }
                missing.push_back({named->type, named->id});
                // Sixteen bytes are enough to make the resource present; nothing is written into
                // them here, so this suits checks for presence and not code that reads the
                // contents.
                EXPECT_TRUE(ResourceManager::Alloc_New_Resource_454F20(named->type, named->id, 16));
                return true;
            });
        if (!outcome)
        {
            // ADD_FAILURE marks the test as failed without leaving it, so the caller still gets an
            // empty outcome and goes on to its next checks.
            ADD_FAILURE() << "type " << row.type << " never got past its checks";
            return {};
        }
        return *outcome;
    }

    // Used where the record's length must not be what stops a factory.
    static constexpr u16 kMaxLength = Path_TLV::kMaxLength;

    u8** mHandle = nullptr;
    u16 mFirstOffset = 0;
};

// Each factory must sit at the index equal to its type. The slots from 116 to the end of the table
// must be null, so that a type without a factory can be told from one that has it.
TEST_F(HeskObjectFactoryTest, TableHoldsEachTypesFactoryAtItsNumberAndNothingPast115)
{
    for (const TypeRow& row : kRows)
    {
        EXPECT_EQ(sFactoryTable[row.type], row.factory) << "type " << row.type;
    }
    for (s32 type = kFactoryTypeCount; type < kFactoryTableSize; ++type)
    {
        EXPECT_EQ(sFactoryTable[type], nullptr) << "type " << type;
    }
}

TEST_F(HeskObjectFactoryTest, TypeNamesAreTheEnumeratorsSpelledOut)
{
    // Covers a gap inside the range such as 9, the first number past the end, and both ends of the
    // 16-bit range: all of them must give an empty string, not null and not a read outside the
    // names. The one negative value with a name is -1.
    const std::pair<s16, const char*> cases[] = {
        {-1, "None_m1"}, {0, "ContinuePoint_0"}, {6, "Door_6"},    {26, "Lever_26"},     {57, "eGroxBoundLeft_57"},
        {85, ""},        {91, ""},               {9, ""},          {115, "ResetPath_115"}, {116, ""},
        {255, ""},       {-2, ""},               {32767, ""},      {-32768, ""},
    };
    for (const auto& [type, name] : cases)
    {
        EXPECT_STREQ(TlvTypeName(type), name) << "type " << type;
    }
    // Every name carries its own number, so none sits at another's place.
    s32 named = 0;
    for (s16 type = 0; type < kFactoryTypeCount; ++type)
    {
        const std::string name = TlvTypeName(type);
        if (name.empty())
        {
            continue;
        }
        ++named;
        const std::string suffix = "_" + std::to_string(type);
        // For type 6 the last two characters must be \"_6\"; the underscore keeps a name ending in
        // 26 from passing. The min covers a name shorter than the suffix, where the plain
        // subtraction would wrap and substr would throw instead of giving a normal failure.
        EXPECT_EQ(name.substr(name.size() - std::min(name.size(), suffix.size())), suffix) << name;
    }
    // Of the 116 types 18 have no name. The loop starts at 0, so the name for -1 is not counted.
    EXPECT_EQ(named, 98);
}

// The modes include values such as -1 and 7 that the other tests of loading do not use, to show
// that an empty factory ignores the argument altogether.
TEST_F(HeskObjectFactoryTest, EmptyFactoriesTouchNothingInAnyMode)
{
    for (const TypeRow& row : kRows)
    {
        if (row.shape != Shape::Empty)
        {
            continue;
        }
        for (const s16 mode : {0, 1, 2, -1, 7})
        {
            SCOPED_TRACE("type " + std::to_string(row.type) + " mode " + std::to_string(mode));
            // The record is only a head of 24 bytes, with a flag and a state that are not zero, so
            // a factory that cleared either would change the bytes compared below.
            LoadOne(row.type, 24, Path_TLV::kFlagCreated, 5);
            const std::vector<u8> before = Block();
            const Outcome outcome = Call(row, mode);
            EXPECT_TRUE(outcome.lines.empty());
            EXPECT_EQ(outcome.fatal, "");
            EXPECT_EQ(outcome.queuedFiles, 0);
            EXPECT_EQ(Block(), before);
        }
    }
}

TEST_F(HeskObjectFactoryTest, RecordOnlyFactoriesRequestWhenLoadingAndResetTheRecordOtherwise)
{
    for (const TypeRow& row : kRows)
    {
        if (row.shape != Shape::RecordOnly)
        {
            continue;
        }
        for (const s16 mode : {1, 2})
        {
            SCOPED_TRACE("type " + std::to_string(row.type) + " mode " + std::to_string(mode));
            // Both flags are set beforehand, so the unchanged block proves that the loading modes
            // leave them alone.
            LoadOne(row.type, kMaxLength, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp, 5);
            const std::vector<u8> before = Block();
            const Outcome outcome = Call(row, mode);
            EXPECT_EQ(Block(), before);
            // The resource manager is initialised again so that the direct call does not start
            // with what the factory has just requested. The record is loaded again after that,
            // with the same flags and state.
            ResourceManager::Init_454DA0();
            LoadOne(row.type, kMaxLength, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp, 5);
            const Outcome direct = Observe([&] {
                Factory_RequestResources(row.type, FactoryRecord(Record(), Info(), kMaxLength), mode);
            });
            EXPECT_EQ(outcome, direct);
        }
        // Not only 0 but any other value tried here must reset the record, so the factory may test
        // for 1 and 2 but must not demand 0.
        for (const s16 mode : {0, 3, -1})
        {
            SCOPED_TRACE("type " + std::to_string(row.type) + " mode " + std::to_string(mode));
            LoadOne(row.type, kMaxLength, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp, 5);
            const Outcome outcome = Call(row, mode);
            EXPECT_TRUE(outcome.lines.empty());
            EXPECT_EQ(outcome.fatal, "");
            EXPECT_EQ(outcome.queuedFiles, 0);
            // The mask looks at the two flags only, so others in the byte may stay set. The state
            // must still be 5: resetting the record does not mean zeroing it.
            EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp), 0);
            EXPECT_EQ(Record()->mTlvState, 5);
        }
    }
}

TEST_F(HeskObjectFactoryTest, PlainFactoriesRequestWhenLoadingAndCheckBeforeTheirPlaceholder)
{
    // The built classes' objects are made into a list of their own and destroyed at the end.
    DynamicArrayT<BaseGameObject>* const savedObjects = gBaseGameObject_list_9F2DF0;
    // The global list is swapped for the whole test and put back on its last line. Keep to EXPECT
    // checks in between: an ASSERT returns from the function at once and would leave the global on
    // the temporary list.
    gBaseGameObject_list_9F2DF0 = NewObjectList<BaseGameObject>(10);
    const auto destroyMade = [] {
        while (!gBaseGameObject_list_9F2DF0->IsEmpty())
        {
            // Removal moves the last entry into slot 0, so reading slot 0 until the list is empty
            // reaches every object. Each is taken out before its destructor runs, so the list does
            // not hold an object already destroyed.
            BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(0);
            gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            obj->Vdtor(1);
        }
    };
    for (const TypeRow& row : kRows)
    {
        if (row.shape != Shape::Plain)
        {
            continue;
        }
        SCOPED_TRACE("type " + std::to_string(row.type));
        for (const s16 mode : {1, 2})
        {
            // Both runs of a pair begin with a freshly initialised resource manager, or the second
            // could find what the first requested and differ for that reason alone. The path block
            // is itself a resource with a header, so it is loaded after this step and not before.
            ResourceManager::Init_454DA0();
            LoadOne(row.type, kMaxLength);
            const std::vector<u8> before = Block();
            const Outcome outcome = Call(row, mode);
            EXPECT_FALSE(outcome.Logged("Not implemented"));
            EXPECT_EQ(Block(), before);
            ResourceManager::Init_454DA0();
            LoadOne(row.type, kMaxLength);
            const Outcome direct = Observe([&] {
                Factory_RequestResources(row.type, FactoryRecord(Record(), Info(), kMaxLength), mode);
            });
            EXPECT_EQ(outcome, direct) << "mode " << mode;
        }

        // The checks are the type's own, in its order, and the object comes only after them.
        std::vector<std::pair<u32, u32>> checkedByFactory;
        std::vector<std::pair<u32, u32>> checkedDirectly;
        ResourceManager::Init_454DA0();
        LoadOne(row.type, kMaxLength);
        // The type's own check function is run first, alone, to learn which resources it asks for
        // and in what order. The factory run below starts again from nothing and must ask for the
        // same list.
        ConstructWithMissingSupplied(row, checkedDirectly, true);
        ResourceManager::Init_454DA0();
        LoadOne(row.type, kMaxLength);
        const std::vector<u8> before = Block();
        // A class is logged only the first time. Types 32, 50 and 82 all name Hesk::Tallek, so
        // without this the second of them would log nothing and the comparison of lines would
        // fail.
        Logging::ForgetNotImplementedWarningsForTests();
        const Outcome made = ConstructWithMissingSupplied(row, checkedByFactory);
        EXPECT_EQ(checkedByFactory, checkedDirectly);
        EXPECT_EQ(made.fatal, "");
        // A built class is made without a line; a placeholder logs once.
        EXPECT_EQ(made.lines, row.className ? std::vector<std::string>{PlaceholderLine(row.className)}
                                            : std::vector<std::string>{});
        // Constructing must not queue files; that belongs to modes 1 and 2.
        EXPECT_EQ(made.queuedFiles, 0);
        EXPECT_EQ(Block(), before);
        // Once per class.
        EXPECT_TRUE(Call(row, 0).lines.empty());
        // The resources supplied above are still present and the warnings have not been forgotten
        // again, so a repeated placeholder line or a failed check would show up here as a line.
        EXPECT_TRUE(Call(row, 5).lines.empty());
        // Done for each row, so that no object is left when the next row initialises the resource
        // manager again.
        destroyMade();
    }
    DeleteObjectList(gBaseGameObject_list_9F2DF0);
    gBaseGameObject_list_9F2DF0 = savedObjects;
}

// A record too short for the fields its factory reads must stop the call in both loading and
// constructing modes, before any flag changes or any file is queued.
TEST_F(HeskObjectFactoryTest, ShortRecordIsFatalBeforeAnythingChanges)
{
    // The guard's disabled-resource bits lie at 80.
    ASSERT_GE(Factory_ResourceFieldsEnd(static_cast<s16>(TlvTypes::Grox_24)), 82);
    const TypeRow& grox = kRows[24];
    for (const s16 mode : {0, 1, 2})
    {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // A 16-bit field at 80 ends at 82, so a record of 80 bytes stops right before it.
        LoadOne(24, 80, Path_TLV::kFlagCreated);
        const std::vector<u8> before = Block();
        const Outcome outcome = Call(grox, mode);
        char id[16];
        std::snprintf(id, sizeof(id), "0x%08x", Info().all);
        const std::string expected = std::string("Path record of type 24 (Grox_24), record id ") + id +
                                     ", is 80 bytes long; its factory reads " +
                                     std::to_string(Factory_ResourceFieldsEnd(24));
        EXPECT_EQ(outcome.fatal, expected);
        // An ASSERT, because the next check reads lines[0], which would not exist if nothing had
        // been logged.
        ASSERT_EQ(outcome.lines.size(), 1u);
        EXPECT_NE(outcome.lines[0].find(" [E] " + expected), std::string::npos) << outcome.lines[0];
        EXPECT_EQ(outcome.queuedFiles, 0);
        EXPECT_EQ(Block(), before);
    }

    // Every type whose resource rules read a field refuses a record that ends before it.
    for (const TypeRow& row : kRows)
    {
        const s32 end = Factory_ResourceFieldsEnd(row.type);
        // An end of 24 or less means that no field behind the head is read, so no valid record
        // could be too short. Built rows do take part: the length check comes before the object,
        // so none is made.
        if (row.shape == Shape::Empty || row.shape == Shape::Special || end <= 24)
        {
            continue;
        }
        for (const s16 mode : {0, 1})
        {
            SCOPED_TRACE("type " + std::to_string(row.type) + " mode " + std::to_string(mode));
            // Two bytes less than needed is the nearest shorter even length: an end of 82 gives a
            // record of 80, and the message must name both numbers.
            LoadOne(row.type, static_cast<u16>(end - 2));
            const std::vector<u8> before = Block();
            const Outcome outcome = Call(row, mode);
            EXPECT_NE(outcome.fatal.find("is " + std::to_string(end - 2) + " bytes long; its factory reads " +
                                         std::to_string(end)),
                      std::string::npos)
                << outcome.fatal;
            EXPECT_EQ(outcome.queuedFiles, 0);
            EXPECT_EQ(Block(), before);
        }
    }
}

TEST_F(HeskObjectFactoryTest, RecordReaderHoldsWhatTheLengthRuleVouchesFor)
{
    // Lengths from 24 up to 480 are believed. Those below or above, such as 23, 482 or 0xFFFF,
    // count as 24, so a bad length never vouches for more than the head.
    const std::pair<u16, s32> lengths[] = {{24, 24}, {26, 26}, {480, 480}, {482, 24}, {23, 24}, {0, 24}, {0xFFFF, 24}};
    for (const auto& [length, held] : lengths)
    {
        Path_TLV tlv{};
        tlv.mLength = length;
        EXPECT_EQ(RecordBytesHeld(&tlv), held) << "length " << length;
    }

    LoadOne(6, 30);
    Path_TLV* tlv = Record();
    // The bytes are little-endian: FE FF at 24 reads as -2 or 0xFFFE, and 34 12 78 56 at 26 as
    // 0x56781234. The upper half of that also reads alone at 28 as 0x5678.
    const u8 fields[] = {0xFE, 0xFF, 0x34, 0x12, 0x78, 0x56};
    std::memcpy(reinterpret_cast<u8*>(tlv) + 24, fields, sizeof(fields));
    const FactoryRecord record(tlv, Info(), 30);
    EXPECT_EQ(record.S16(24), -2);
    EXPECT_EQ(record.U16(24), 0xFFFE);
    EXPECT_EQ(record.S32(26), 0x56781234);
    EXPECT_EQ(record.U16(28), 0x5678);
    // A field past the bound the factory named is the factory's fault.
    for (const s32 offset : {29, 30, -1, -2})
    {
        // With a bound of 30, a 16-bit read at 29 needs byte 30 and is one too far. The negative
        // offsets need a check of their own, since -2 plus its size is well below the bound.
        const std::string fatal = Fixtures::FatalOf([&] { (void)record.S16(offset); });
        EXPECT_NE(fatal.find("Path record of type 6 (Door_6)"), std::string::npos) << offset;
        EXPECT_NE(fatal.find("field at " + std::to_string(offset)), std::string::npos) << fatal;
    }
    // A 32-bit read at 28 would end at 32, although the 16-bit read at the same offset is allowed.
    EXPECT_NE(Fixtures::FatalOf([&] { (void)record.S32(28); }), "");

    // A length the rule refuses vouches for the head only, whatever it claims.
    tlv->mLength = 1000;
    // Constructing the reader is enough to fail, with no field read: the length 1000 is not
    // believed, so 24 bytes are held and 26 are wanted.
    const std::string refused = Fixtures::FatalOf([&] { FactoryRecord(tlv, Info(), 26); });
    EXPECT_NE(refused.find("has the length 1000 that no record may have; its factory reads 26"), std::string::npos)
        << refused;
    // A type without a name is named by number alone.
    tlv->mLength = 30;
    // Type 91 has an empty name, so the message must go from the number straight to the record id,
    // without empty brackets. The bound of 32 against a length of 30 is what sets it off.
    tlv->mTlvType = 91;
    EXPECT_NE(Fixtures::FatalOf([&] { FactoryRecord(tlv, Info(), 32); }).find("Path record of type 91, record id"),
              std::string::npos);
}

TEST_F(HeskObjectFactoryTest, PlaceholderLogsOncePerClassAndRefusesAnUnknownClass)
{
    // Door comes again after Dove, which shows that all classes logged so far are remembered and
    // not just the latest one. The two lines follow the order of first use.
    const Outcome first = Observe([] {
        Factory_Placeholder("Hesk::Door");
        Factory_Placeholder("Hesk::Door");
        Factory_Placeholder("Hesk::Dove");
        Factory_Placeholder("Hesk::Door");
    });
    EXPECT_EQ(first.lines, (std::vector<std::string>{PlaceholderLine("Hesk::Door"), PlaceholderLine("Hesk::Dove")}));
    Logging::ForgetNotImplementedWarningsForTests();
    EXPECT_EQ(Observe([] { Factory_Placeholder("Hesk::Door"); }).lines,
              std::vector<std::string>{PlaceholderLine("Hesk::Door")});

    const Outcome unknown = Observe([] { Factory_Placeholder("Hesk::Teapot"); });
    EXPECT_NE(unknown.fatal.find("Hesk::Teapot"), std::string::npos) << unknown.fatal;
    // Names are matched in full, so a known class without its namespace is refused as well.
    EXPECT_NE(Observe([] { Factory_Placeholder("Door"); }).fatal, "");
}

// Kept at namespace scope because a table entry is a plain function pointer, which cannot carry a
// captured counter.
int sCountedCalls = 0;

void CountingFactory(Path_TLV*, Map*, TlvItemInfoUnion, s16)
{
    ++sCountedCalls;
}

TEST_F(HeskObjectFactoryTest, LoaderSkipsRecordsWithoutAFactoryWithAWarning)
{
    HeskPathRecord noFactory;
    // The three skipped records stand for three cases: a type past the known ones, a negative type
    // that must not be used as an index, and a valid type whose entry is null.
    noFactory.type = 200;
    HeskPathRecord negative;
    negative.type = -3;
    HeskPathRecord nullEntry;
    nullEntry.type = 9;
    HeskPathRecord counted;
    counted.type = 7;
    // The counted record comes last in the chain, so it is reached only if the loader steps over
    // the three before it instead of stopping.
    Load({noFactory, negative, nullEntry, counted});
    PathData* data = Path_Get_Bly_Record_434650(static_cast<LevelIds>(kLevel), kPath)->mPathData;
    // The entries belong to the path's shared data, which outlives this test, so both are saved
    // here and put back after the loop.
    const TFactoryFn saved[] = {data->mObjectFuncs[7], data->mObjectFuncs[9]};
    data->mObjectFuncs[7] = &CountingFactory;
    data->mObjectFuncs[9] = nullptr;
    sCountedCalls = 0;
    // The warnings are expected in each pass, so unlike the placeholder's they must not be held
    // back after the first time.
    for (const LoadMode mode : {LoadMode::QueueResources_1, LoadMode::Construct_0})
    {
        // With None_m1 as the type, records of four different types are all handled in one call.
        const Outcome outcome = Observe([&] { gMap_507BA8.Loader_446590(0, 0, mode, TlvTypes::None_m1); });
        EXPECT_TRUE(outcome.Logged("[W] No factory for path record type 200, record skipped"));
        EXPECT_TRUE(outcome.Logged("[W] No factory for path record type -3, record skipped"));
        EXPECT_TRUE(outcome.Logged("[W] No factory for path record type 9, record skipped"));
        EXPECT_EQ(outcome.fatal, "");
    }
    data->mObjectFuncs[7] = saved[0];
    data->mObjectFuncs[9] = saved[1];
    // The record behind them is still reached, in both passes.
    EXPECT_EQ(sCountedCalls, 2);
}

} // namespace

} // namespace HeskObjectFactoryTests
