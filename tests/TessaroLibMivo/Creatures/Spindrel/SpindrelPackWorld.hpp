#pragma once

// The small world of the web spinner's brain tests: the test world with a voice buffer, frames that
// move the counter on, the spinner's sound rows played, meat lying or falling, and a stand-in of the
// Wurmel's type.

#include "TessaroLibMivo/Creatures/Spindrel/SpindrelMotionKit.hpp"
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelWorld.hpp"

#include "Core/Voxcall.hpp"
#include "Hazards/Meat.hpp"
#include "fixtures/Mivo/MeatFiles.hpp"

#include <vector>

class SpindrelPackTest : public SpindrelWorldTest
{
protected:
    void SetUp() override
    {
        SpindrelWorldTest::SetUp();
        mSavedVoxcall = pEventSystem_5BC11C;
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::MeatAnimation()).bytes, Fixtures::kMeatResourceId);
    }

    void TearDown() override
    {
        SpindrelWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
    }

    // One game frame of the objects in turn: the counter moves on first, as the main loop's does.
    static void Step(std::initializer_list<BaseGameObject*> objects)
    {
        ++sGnFrame_5C1B84;
        Events_Reset_Active_422DA0();
        for (BaseGameObject* obj : objects)
        {
            obj->vUpdate();
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    // Every listed object of class T deleted, as the main loop's delete pass would.
    template <class T>
    static void DestroyAll()
    {
        for (T* obj : LivingWorld::ListedOf<T>())
        {
            Destroy(obj);
        }
    }

    // The rows of the spinner's sound table played since the sounds were last cleared.
    std::vector<s32> RowsPlayed() const { return SpindrelMotionKit::RowsPlayed(*mSounds); }

    // Meat at the point, lying on the line when one is given.
    Meat* MeatAt(FixedPoint x, FixedPoint y, PathLine* line)
    {
        auto* meat = mivo_new<Meat>();
        meat->ctor_4694A0(x, y, 0);
        meat->mState = MeatStates::eWaitForPickUp_4;
        meat->mLine = line;
        meat->mVelocityX = FixedPoint{};
        meat->mVelocityY = FixedPoint{};
        return meat;
    }

    // Another Spindrel from the record the last Build used, at x on the same floor, facing as told.
    Spindrel* AnotherAt(s32 x, bool facingLeft)
    {
        auto* spindrel = mivo_new<Spindrel>();
        spindrel->ctor_4879B0(mRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
        spindrel->mPosX = FP(x);
        BeastTestKit::Face(spindrel, facingLeft);
        return spindrel;
    }

    // The steered Spindrel at x, possessed and past its first 30 frames.
    Spindrel* LeaderAt(s32 x, bool facingLeft)
    {
        Spindrel* leader = AnotherAt(x, facingLeft);
        leader->vPossessed();
        leader->mBrainSubState = 1;
        leader->mHealth = FP(1);
        sControlledCharacter_5C1B8C = leader;
        return leader;
    }

    // A follower of the steered one, listening, that has heard every word so far.
    void Follows(Spindrel* spindrel, u16 subState = 1)
    {
        spindrel->SetBrain(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0);
        spindrel->mBrainSubState = subState;
        spindrel->mNextMotion = -1;
        spindrel->mLastVoxcallCounter = mVoxcall->mWritePos;
    }

    void Say(SpindrelWords word)
    {
        mVoxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(word));
    }

    // A living stand-in of the Wurmel's type at the point, of full size and health.
    LivingWorld::Living* FakeWurmel(FixedPoint x, FixedPoint y)
    {
        LivingWorld::Living* wurmel = Make(x, y, FP(1), MivoTypes::eWurmel_50);
        wurmel->mHealth = FP(1);
        wurmel->mScale = 1;
        return wurmel;
    }

    Voxcall* mVoxcall = nullptr;

private:
    Voxcall* mSavedVoxcall = nullptr;
};
