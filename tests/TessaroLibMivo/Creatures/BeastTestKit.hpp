#pragma once

// What the creature tests that drive motions by hand share: the cameras around the small living
// world's current one (which creature sounds are placed by), and an animation put on a frame or a
// facing.

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Hero/Jex.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <vector>

namespace BeastTestKit {

// The camera cell (1, 0) and its four neighbours in the map's camera slots while it exists.
class CamerasAroundCurrent
{
public:
    CamerasAroundCurrent()
    {
        const struct
        {
            CameraPos slot;
            s16 cellX;
            s16 cellY;
        } slots[] = {{CameraPos::eCamCurrent_0, 1, 0}, {CameraPos::eCamTop_1, 1, -1}, {CameraPos::eCamBottom_2, 1, 1},
                     {CameraPos::eCamLeft_3, 0, 0},    {CameraPos::eCamRight_4, 2, 0}};
        for (const auto& slot : slots)
        {
            auto* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            camera->cameraCellX = slot.cellX;
            camera->cameraCellY = slot.cellY;
            gMap_5C3030.cameras[static_cast<s32>(slot.slot)] = camera;
            mCameras.push_back(camera);
        }
    }

    ~CamerasAroundCurrent()
    {
        for (Camera*& camera : gMap_5C3030.cameras)
        {
            camera = nullptr;
        }
        for (Camera* camera : mCameras)
        {
            camera->dtor_480E00();
            mivo_delete_free_495540(camera);
        }
    }

    CamerasAroundCurrent(const CamerasAroundCurrent&) = delete;
    CamerasAroundCurrent& operator=(const CamerasAroundCurrent&) = delete;

private:
    std::vector<Camera*> mCameras;
};

// The animation on the frame, its last-frame flag as told.
inline void AtFrame(BaseAnimatedWithPhysicsGameObject* obj, s16 frame, bool last = false)
{
    obj->mAnimation.mCurrentFrame = frame;
    if (last)
    {
        obj->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }
    else
    {
        obj->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
    }
}

inline void Face(BaseAnimatedWithPhysicsGameObject* obj, bool left)
{
    if (left)
    {
        obj->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        obj->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
}

// The small living world's standing figure with one table of the frames given, all of its one
// picture: motions are driven on it by frame number.
inline Fixtures::AnimResourceDesc ManyFrameFigure(s32 frames)
{
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    desc.tables[0].frames.assign(static_cast<std::size_t>(frames), 0);
    return desc;
}

// A bare hero standing at a point on the animation of the small living world, shown, the active
// hero from now on and in the object ids, so that a beast can keep him as its target.
inline Jex* BareHero(u8** anim, s32 x, s32 y, FixedPoint scale)
{
    auto* hero = mivo_new<Jex>();
    hero->ctor_408240(0);
    hero->SetType(MivoTypes::eJex_69);
    hero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW, LivingWorld::kFrameH,
                                anim, 1, 1);
    hero->mPosX = FP(x);
    hero->mPosY = FP(y);
    hero->mCurrentMotion = 0;
    hero->mJexFlags = 0;
    hero->mHealth = FP(1);
    hero->mSpriteScale = scale;
    hero->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
    sActiveHero_5C1B68 = hero;
    return hero;
}

} // namespace BeastTestKit
