/*
 * Builds a web line through the object factory from a map record, then checks the extent it takes
 * from its collision line, what its end does to the record, and which points find it. The fixture
 * must load both animation resources, lay out the path and enter it in the level table before a
 * test calls the factory. The record found in SetUp is shared by the tests and is the one the
 * factory and the later reset work on.
 */
#include "Creatures/SpindrelWebLine.hpp"

#include "Map/LoadMode.hpp"
#include "Map/ObjectFactory.hpp"
#include "Map/Path.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelWebLineRecordTests {

namespace {

constexpr s32 kShineRow = 697;
constexpr u32 kShineResourceId = 312;

// A web line's record in the camera's cell beside its line, in a path of its own.
class SpindrelWebLineRecordTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WebResource()).bytes, Fixtures::kWebResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kShineRow)).bytes, kShineResourceId);
        // One list of records per cell of the map; all but the second stay empty.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1] = {Fixtures::SpindrelWebLineRecord(490, 50, 0)};
        UseWorld({Fixtures::WebLine(500, 20, 200)}, records);
        // The record's reset finds the path through the level table.
        *mLevelEntry = mData;
        mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::SpindrelWebLine_99, 0);
        ASSERT_NE(mRecord, nullptr);
    }

    // The factory's result is not used: the new object is looked up by its type in the global
    // object list, whose slots may be null. The first match is returned, or null when nothing was
    // built.
    SpindrelWebLine* BuildThroughTheFactory()
    {
        const u32 info = mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord);
        Factory_SpindrelWebLine_4D9120(mRecord, &mPath, TlvItemInfoUnion{info}, LoadMode::ConstructObject_0);
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == MivoTypes::eSpindrelWebLine_146)
            {
                return static_cast<SpindrelWebLine*>(obj);
            }
        }
        return nullptr;
    }

    Path_TLV* mRecord = nullptr;
};

TEST_F(SpindrelWebLineRecordTest, TheFactoryBuildsItOnItsLineAndItsEndResetsTheRecord)
{
    SpindrelWebLine* line = BuildThroughTheFactory();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(line->mTop, 20);
    EXPECT_EQ(line->mBottom, 200);
    // The line is 200 - 20 = 180 long, which gives 180 / 15 = 12 segments and one more, 13 in all.
    EXPECT_EQ(line->mSegmentCount, (15 + 180) / 15);

    // Marked by hand as in use, with a state of 7, so that the checks can tell the flags that are
    // cleared from the state that is kept.
    mRecord->mFlags |= Path_TLV::kFlagExists;
    mRecord->mTlvState = 7;
    Destroy(line);
    EXPECT_EQ(mRecord->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
    EXPECT_EQ(mRecord->mTlvState, 7);
}

TEST_F(SpindrelWebLineRecordTest, ACreatureFindsItByAPointWithinTwoOfItsLineAndAtItsSize)
{
    SpindrelWebLine* line = BuildThroughTheFactory();
    ASSERT_NE(line, nullptr);
    struct Case
    {
        s32 x;
        s32 y;
        FixedPoint scale;
        bool found;
    };
    // Both ends of the line count, as does a distance of exactly 2 to either side. At x 503 the
    // point is 3 away, at y 201 it is 1 past the bottom, and at half size the scale differs; none
    // of these finds it.
    const Case cases[] = {
        {500, 100, FP(1), true}, {502, 20, FP(1), true}, {498, 200, FP(1), true}, {503, 100, FP(1), false},
        {500, 201, FP(1), false}, {500, 100, FP_FromDouble(0.5), false},
    };
    for (const Case& c : cases)
    {
        LivingWorld::Living* finder = Make(FP(c.x), FP(c.y), c.scale);
        EXPECT_EQ(finder->FindObjectOfType_425180(MivoTypes::eSpindrelWebLine_146, FP(c.x), FP(c.y)) == line, c.found)
            << c.x << ", " << c.y;
        Destroy(finder);
    }
}

} // namespace

} // namespace SpindrelWebLineRecordTests
