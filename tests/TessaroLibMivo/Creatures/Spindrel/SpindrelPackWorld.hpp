#pragma once

// The small world of the web spinner's brain tests: the test world with a voice buffer, frames that
// move the counter on, the spinner's sound rows played, meat lying or falling, and a stand-in of the
// Wurmel's type.

#include "TessaroLibMivo/Creatures/Spindrel/SpindrelWorld.hpp"

#include "Core/Voxcall.hpp"
#include "Hazards/Meat.hpp"
#include "fixtures/MeatFiles.hpp"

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

    // The rows of the spinner's sound table played since the sounds were last cleared.
    std::vector<s32> RowsPlayed() const
    {
        std::vector<s32> rows;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sSpindrel_sfx_table[0] && d.def < &sSpindrel_sfx_table[kSpindrelSoundCount])
            {
                rows.push_back(static_cast<s32>(d.def - &sSpindrel_sfx_table[0]));
            }
        }
        return rows;
    }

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

    // A living stand-in of the Wurmel's type at the point, of full size and health.
    LivingWorld::Living* FakeWurmel(FixedPoint x, FixedPoint y)
    {
        LivingWorld::Living* wurmel = Make(x, y, FP(1), MivoTypes::eWurmel_50);
        wurmel->mHealth = FP(1);
        return wurmel;
    }

    Voxcall* mVoxcall = nullptr;

private:
    Voxcall* mSavedVoxcall = nullptr;
};
