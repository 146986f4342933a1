#pragma once

#include "Effects/HeskShadow.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"
#include "TessaroLibHesk/Hero/HeskJexMotionWorld.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace HeskJexAirTestSupport {

using namespace HeskJexMotionTestSupport;

// The fall acceleration the airborne motions hand the in-air step, cut to 16.16.
inline constexpr FixedPoint kGravity = FP_FromRaw(117964); // 1.8

// A platform with a fixed rectangle.
class TestPlatform : public Hesk::LiftPoint
{
public:
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 /*pointIndex*/) override
    {
        *out = mRect;
        return out;
    }
    PSX_RECT mRect = {};
};

// The hero in the air: lifts he may board, a shadow to hang by, and what he is heard to play.
class HeskJexAirTest : public HeskJexMotionTest
{
protected:
    void BeforeDestroy(Hesk::BaseGameObject* obj) override
    {
        Hesk::ObjListPlatforms_50766C->Remove_Item(obj);
        if (auto* hero = dynamic_cast<Hesk::Jex*>(obj))
        {
            hero->mPlatform = nullptr;
        }
    }

    TestPlatform* Platform(PSX_RECT rect)
    {
        TestPlatform* platform = Make<TestPlatform>(0, 0);
        platform->mTypeId = Hesk::Types::eLiftPoint_51;
        platform->mRect = rect;
        Hesk::ObjListPlatforms_50766C->Push_Back(platform);
        return platform;
    }

    // Takes the hero off the platform he boarded, so that both can go.
    static void Alight(Hesk::Jex* hero, TestPlatform* platform)
    {
        hero->mPlatform->VRemove(hero);
        --platform->mRefCount;
        hero->mPlatform = nullptr;
    }

    // The controlled hero in the air at (x, y), in the motion, with no line under him, no pending
    // soft landing and a shadow.
    Hesk::Jex* Airborne(s16 motion, s32 x, s32 y, FixedPoint scale = kFullScale)
    {
        Hesk::Jex* hero = Hero(scale, x);
        hero->mPosY = FP(y);
        hero->mCurrentLine = nullptr;
        hero->mCurrentMotion = motion;
        hero->mJexFlags1.Clear(Hesk::Jex::eSoftLanding);
        hero->mShadow = Hesk::hesk_new<Hesk::Shadow>();
        AtFrame(hero, 3);
        return hero;
    }

    // Falling onto the floor from 4 above it this frame at 8 a frame, so that the line is met half
    // way, at its exact height.
    static void AboutToLand(Hesk::Jex* hero, s32 floorY = kFloorY)
    {
        hero->mPosY = FP(floorY - 4);
        hero->mSpeedY = FP(8) - FP_Multiply(hero->mSpriteScale, kGravity);
    }

    static bool Hanging(const Hesk::Jex* hero) { return hero->mShadow && (hero->mShadow->mFlags & 0x1) != 0; }

    // What the sound calls ask of the engine, drawn from the present seed and without counting as
    // played.
    static std::vector<PlayedDefinition> Heard(const std::function<void()>& play)
    {
        const auto before = HeskSoundTestSupport::sHeskPlayedDefinitions;
        const u8 seed = sRandomSeed_5D1E10;
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        play();
        const std::vector<PlayedDefinition> played = HeskSoundTestSupport::sHeskPlayedDefinitions;
        HeskSoundTestSupport::sHeskPlayedDefinitions = before;
        sRandomSeed_5D1E10 = seed;
        return played;
    }
    static std::vector<PlayedDefinition> Body(Hesk::EnvironmentSfx id, s32 volume, s32 pitch, Hesk::Jex* hero)
    {
        return Heard([&] { Hesk::Environment_SFX_42A220(id, volume, pitch, hero); });
    }

    // A ray's hit on a level line lies within a pixel of it.
    static void ExpectOnHeight(FixedPoint y, s32 height) { EXPECT_NEAR(FP_GetDouble(y), height, 0.5); }
};

} // namespace HeskJexAirTestSupport
