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

// One hit-scan shot of a guard. Its first update does the whole shot (victim, wall, sparks, smoke,
// sounds, damage) and ends it; it draws nothing and is never saved.
class Bullet : public BaseGameObject
{
public:
    // The shooter is remembered by its object id and plane only: the shot may run in the frame
    // after it was fired, when a shooter that died meanwhile is gone. A null shooter stands on the
    // plane of the scale.
    void ctor_414540(BaseZaduzGameObject* pShooter, BulletType type, FixedPoint xpos, FixedPoint ypos,
                     FixedPoint xDistance, s32 reserved, FixedPoint scale, s16 leadCount);
    ~Bullet() override { vdtor_4145E0(); }
    void vdtor_4145E0() {}

    void vUpdate() override { vUpdate_413560(); }
    void vUpdate_413560();

    // The nearest living object in x that the shot may hit inside the rectangle (corners in x, y,
    // w, h); the earlier one in the list on a tie; null when none qualifies.
    BaseZaduzGameObject* ShootObject_414630(const PSX_RECT* pRect);

    BulletType mBulletType = BulletType::eLevelShot_0;
    // Receives the line the rays meet; never read back.
    PathLine* mHitLine = nullptr;
    FixedPoint mXPos;
    FixedPoint mYPos;
    // Signed reach; its sign is the direction of the shot (positive to the right).
    FixedPoint mXDistance;
    s32 mReserved = 0;
    s16 mLevel = 0;
    s16 mPath = 0;
    FixedPoint mSpriteScale;
    // Never hit by its own shot; -1 when there was no shooter.
    s32 mShooterId = -1;
    // The shooter's plane (1 full size, 0 half size) when it fired.
    s16 mShooterScale = 0;
    s16 mLeadCount = 0;

private:
    void ShootIntoTheScreenControlled();
    void ShootIntoTheScreen();
    void ShootAlongTheLevel();
};

// The three sounds of a shot that wounds a creature; the bullet is not used.
void Bullet_PlayHitSounds(Bullet* pBullet, s16 volume);

// True when a z-cover record found at the point holds the whole rectangle, edges included.
bool Bullet_InZCover(FixedPoint xpos, FixedPoint ypos, const PSX_RECT& rect);
