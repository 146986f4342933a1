#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

class BaseZaduzGameObject;
struct PathLine;

// Which plane a shot crosses and whom it may hit.
enum class BulletType : s16
{
    // Level shots at the shooter's own scale: any victim, or player-side victims only.
    eLevelShot_0 = 0,
    // Shots from the background into the foreground: a controlled guard's, any other guard's.
    eZShotControlled_1 = 1,
    eLevelShotPlayerSide_2 = 2,
    eZShot_3 = 3,
};

// One hit-scan shot of a guard. Not built yet: it keeps what it was made with, joins the object
// list under its type and dies at once, without looking for a victim.
class Bullet : public BaseGameObject
{
public:
    void ctor_414540(BaseZaduzGameObject* pShooter, BulletType type, FixedPoint xpos, FixedPoint ypos,
                     FixedPoint xDistance, s32 reserved, FixedPoint scale, s16 leadCount);

    BulletType mBulletType = BulletType::eLevelShot_0;
    PathLine* mHitLine = nullptr;
    FixedPoint mXPos;
    FixedPoint mYPos;
    // Signed reach; its sign is the direction of the shot (positive to the right).
    FixedPoint mXDistance;
    s32 mReserved = 0;
    s16 mLevel = 0;
    s16 mPath = 0;
    FixedPoint mSpriteScale;
    // Never hit by its own shot; the bullet lives for one update only.
    BaseZaduzGameObject* mShooter = nullptr;
    s16 mLeadCount = 0;
};

// True when a z-cover record found at the point holds the whole rectangle, edges included.
bool Bullet_InZCover(FixedPoint xpos, FixedPoint ypos, const PSX_RECT& rect);
