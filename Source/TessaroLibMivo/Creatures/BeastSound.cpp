/*
 * Works out how loud a beast's sound is in each ear from where its camera lies relative to the
 * active one. Map gives the direction, and for a camera to the left or right the beast's distance
 * across it becomes a 16.16 share that LessShare takes off each ear.
 */
#include "Creatures/BeastSound.hpp"

#include "Map/Map.hpp"

namespace BeastSound {

namespace {

constexpr s32 kCameraWidth = Map::kViewWidth;

// v less the share t (16.16) of the amount, the product truncated to a whole number.
s32 LessShare(s32 v, s64 t, s32 amount)
{
    return v - static_cast<s32>((t * amount) / 65536);
}

} // namespace

bool PanVolumes(const BaseAnimatedWithPhysicsGameObject& beast, s32 volume, s16* pLeft, s16* pRight)
{
    const CameraPos where = gMap_5C3030.GetDirection_4811A0(beast.mLevelId, beast.mPathId, beast.mPosX, beast.mPosY);
    PSX_RECT camera = {};
    s32 left = volume;
    s32 right = volume;
    switch (where)
    {
        case CameraPos::eCamCurrent_0:
            break;
        case CameraPos::eCamTop_1:
        case CameraPos::eCamBottom_2:
            left = right = 2 * volume / 3;
            break;
        case CameraPos::eCamLeft_3:
        {
            gMap_5C3030.Get_Camera_World_Rect_481410(where, &camera);
            // camera.w is used as the right edge, so t is 0 there and 65536 a full width further
            // left. Halfway, with volume 90, left is 90 - 30 = 60 and right is 90 - 45 = 45.
            const s64 t = (static_cast<s64>(camera.w) * 65536 - beast.mPosX.fpValue) / kCameraWidth;
            left = LessShare(volume, t, volume - volume / 3);
            right = LessShare(volume, t, volume);
            break;
        }
        case CameraPos::eCamRight_4:
        {
            gMap_5C3030.Get_Camera_World_Rect_481410(where, &camera);
            // The mirror case, measured from the left edge: at the far side the right ear keeps a
            // third and the left ear reaches 0.
            const s64 t = (beast.mPosX.fpValue - static_cast<s64>(camera.x) * 65536) / kCameraWidth;
            left = LessShare(volume, t, volume);
            right = LessShare(volume, t, volume - volume / 3);
            break;
        }
        default:
            // The outputs are left unwritten here, so the caller must test the result before
            // reading them.
            return false;
    }
    *pLeft = static_cast<s16>(left);
    *pRight = static_cast<s16>(right);
    return true;
}

} // namespace BeastSound
