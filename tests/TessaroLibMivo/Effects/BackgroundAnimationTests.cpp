// The background animation: its row and resource, its blending and layer from the record, the
// debug offsets it follows, and what ends it.
#include "Effects/BackgroundAnimation.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationBase.hpp"
#include "Events/Events.hpp"
#include "Map/ObjectFactory.hpp"
#include "Menus/QwCheat.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BackgroundAnimationTests {

namespace {

using Fixtures::FatalOf;

// The id serves twice: it picks the row in the animation table, and LoadArt puts the art in the
// heap under it.
constexpr u16 kAnimId = static_cast<u16>(BgAnimId::Menu_Decoration_1201);
// In the camera's cell (1, 0).
constexpr s16 kX = 500;
constexpr s16 kY = 100;

// Tests build the animation in two ways: through the factory with Enter, or by calling ctor_40D270
// themselves when they need several objects or expect a fatal error.
class BackgroundAnimationTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // The debug offsets are globals that outlive a test, so they are saved here, zeroed, and
        // put back in TearDown. A leftover value would shift the positions that the tests expect
        // after an update.
        mSavedTweakX = sTweakX_5C1BD0;
        mSavedTweakY = sTweakY_5C1BD4;
        sTweakX_5C1BD0 = 0;
        sTweakY_5C1BD4 = 0;
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        sTweakX_5C1BD0 = mSavedTweakX;
        sTweakY_5C1BD4 = mSavedTweakY;
    }

    // The decoration's art, at the frame table its row names.
    void LoadArt()
    {
        // The art is written with its frame table at kTableOffset, so it fits only while the row
        // names that same offset.
        ASSERT_EQ(BgAnimRec_Mivo(kAnimId).mFrameTableOffset, static_cast<s32>(LivingWorld::kTableOffset));
        PutInHeap(Fixtures::WriteAnimResource(LivingWorld::StandingFigure()).bytes, kAnimId);
    }

    void World(const Fixtures::PathRecordDesc& record)
    {
        // The first list stays empty and the record goes in the second, in keeping with the cell
        // (1, 0) that kX and kY lie in.
        UseWorld({}, {{}, {record}});
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::BackgroundAnimation_13, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    BackgroundAnimation* Enter(const Fixtures::PathRecordDesc& record)
    {
        World(record);
        // Set by hand because the factory is called directly here. Without it, the check after
        // Destroy that the flag is cleared could pass without proving anything.
        Record()->mFlags |= Path_TLV::kFlagExists;
        Factory_BackgroundAnimation_4D84F0(Record(), &mPath, TlvItemInfoUnion{Info()}, LoadMode::ConstructObject_0);
        // The new object is looked up by its type and the last match taken; with no match the
        // result is null.
        const std::vector<BackgroundAnimation*> built =
            Fixtures::ObjectsOfType<BackgroundAnimation>(MivoTypes::eBackgroundAnimation_7);
        return built.empty() ? nullptr : built.back();
    }

    static Fixtures::PathRecordDesc Desc(s16 semiTrans = 0, u8 blend = 0, s16 layer = 3)
    {
        return Fixtures::BackgroundAnimationRecord(kX, kY, kX + 32, kY + 24, kAnimId, semiTrans, blend, layer);
    }

private:
    s16 mSavedTweakX = 0;
    s16 mSavedTweakY = 0;
};

TEST_F(BackgroundAnimationTest, TheLayerChoiceAndBlendingComeFromTheRecord)
{
    LoadArt();
    struct Case
    {
        s16 layerChoice;
        s16 semiTrans;
        u8 blend;
        s16 layer;
        bool semiTransOn;
    };
    // Choices 0, 1 and 2 give layers 1, 20 and 39; 3 and 5 both give 27, and -4 gives 1 like 0.
    // Only a semiTrans of exactly 1 turns the flag on: 2 and -1 leave it off.
    const Case cases[] = {
        {0, 1, 0, 1, true},  {1, 0, 1, 20, false}, {2, 2, 2, 39, false},
        {5, 1, 3, 27, true}, {3, -1, 1, 27, false}, {-4, 0, 0, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.layerChoice) + " / " + std::to_string(c.semiTrans));
        BackgroundAnimation* anim = Enter(Desc(c.semiTrans, c.blend, c.layerChoice));
        ASSERT_NE(anim, nullptr);
        EXPECT_FALSE(anim->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(anim->mFlags.Get(BaseGameObject::kDrawable));
        EXPECT_EQ(anim->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ((anim->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans) != 0, c.semiTransOn);
        // Expected in every case, whatever semiTrans says.
        EXPECT_TRUE(anim->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending);
        EXPECT_EQ(anim->mAnimation.mBlendMode, c.blend);
        EXPECT_EQ(anim->mPosX, FP(kX));
        EXPECT_EQ(anim->mPosY, FP(kY));
        EXPECT_EQ(anim->mTlvInfo, static_cast<s32>(Info()));
        Destroy(anim);
        EXPECT_FALSE(Record()->mFlags & Path_TLV::kFlagExists) << "made again with its camera";
    }
}

TEST_F(BackgroundAnimationTest, WithoutItsResourceItIsDeadAndInvisible)
{
    // LoadArt is left out on purpose. The object is still made and returned, only flagged dead,
    // unlike a missing row, which is fatal.
    BackgroundAnimation* anim = Enter(Desc());
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(anim->mFlags.Get(BaseGameObject::kDrawable));
}

TEST_F(BackgroundAnimationTest, TheDebugOffsetsMoveEveryAnimationOnItsNextUpdate)
{
    LoadArt();
    Fixtures::PathRecordDesc second = Desc();
    // Same size as the first record but 100 to the right, from 600 to 632.
    second.left = kX + 100;
    second.right = kX + 132;
    UseWorld({}, {{}, {Desc(), second}});
    *mLevelEntry = mData;
    std::vector<BackgroundAnimation*> anims;
    // Building straight from the records keeps anims in record order, so anims[0] starts at 500
    // and anims[1] at 600.
    for (Path_TLV* tlv = Record(); tlv; tlv = Path::TLV_Next_Of_Type_4DB720(tlv, TlvTypes::BackgroundAnimation_13))
    {
        auto* anim = mivo_new<BackgroundAnimation>();
        anim->ctor_40D270(tlv, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
        anims.push_back(anim);
    }
    ASSERT_EQ(anims.size(), 2u);
    // Changed only after both objects exist, so that the next check can show that the offset waits
    // for an update.
    sTweakX_5C1BD0 = 7;
    sTweakY_5C1BD4 = -3;
    EXPECT_EQ(anims[0]->mPosX, FP(kX)) << "not before the update";
    for (BackgroundAnimation* anim : anims)
    {
        Frame(anim);
    }
    EXPECT_EQ(anims[0]->mPosX, FP(kX + 7));
    // 500 + 100 + 7 = 607: each animation adds the shared offset to its own base.
    EXPECT_EQ(anims[1]->mPosX, FP(kX + 107));
    for (BackgroundAnimation* anim : anims)
    {
        EXPECT_EQ(anim->mPosY, FP(kY - 3));
    }
    sTweakX_5C1BD0 = 0;
    sTweakY_5C1BD4 = 0;
    // Back at offset 0 the place must be 500; adding to the current place would leave it at 507.
    Frame(anims[0]);
    EXPECT_EQ(anims[0]->mPosX, FP(kX)) << "from its base, not added up";
}

TEST_F(BackgroundAnimationTest, ADeathResetOrAScreenChangeEndsIt)
{
    LoadArt();
    BackgroundAnimation* reset = Enter(Desc());
    // A nonzero offset makes the early end visible: had the update gone on to move the animation,
    // its x would be 505 instead of 500.
    sTweakX_5C1BD0 = 5;
    RaisedLastFrame(kEventDeathReset, reset);
    reset->vUpdate();
    EXPECT_TRUE(reset->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(reset->mPosX, FP(kX)) << "the update does nothing else";
    Destroy(reset);

    BackgroundAnimation* changed = Enter(Desc());
    changed->vScreenChanged();
    EXPECT_TRUE(changed->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(BackgroundAnimationTest, ARecordTooShortForTheLayerIsFatal)
{
    Fixtures::PathRecordDesc desc = Desc();
    // Cut so that the record ends before the two-byte field at 26, which the constructor needs for
    // the layer.
    desc.payload.resize(8);
    World(desc);
    auto* bare = mivo_new<BackgroundAnimation>();
    const std::string message = FatalOf([&] { bare->ctor_40D270(Record(), static_cast<s32>(Info())); });
    // The constructor never finished, so the memory is freed directly instead of through Destroy.
    mivo_delete_free_495540(bare);
    EXPECT_NE(message.find("of kind 13"), std::string::npos) << message;
    EXPECT_NE(message.find("field at 26 (2 bytes)"), std::string::npos) << message;
}

TEST_F(BackgroundAnimationTest, AnIdWithoutARowIsTheTablesFatalError)
{
    // 4321 has no row in the table. No art is loaded either, yet the result is the fatal error and
    // not a dead object.
    World(Fixtures::BackgroundAnimationRecord(kX, kY, kX + 32, kY + 24, 4321));
    auto* bare = mivo_new<BackgroundAnimation>();
    const std::string message = FatalOf([&] { bare->ctor_40D270(Record(), static_cast<s32>(Info())); });
    mivo_delete_free_495540(bare);
    EXPECT_EQ(message, "missing background animation entry for anim id");
}

} // namespace

} // namespace BackgroundAnimationTests
