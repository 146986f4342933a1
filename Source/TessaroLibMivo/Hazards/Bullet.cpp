#include "Hazards/Bullet.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"

void Bullet::ctor_414540(BaseZaduzGameObject* pShooter, BulletType type, FixedPoint xpos, FixedPoint ypos,
                         FixedPoint xDistance, s32 reserved, FixedPoint scale, s16 leadCount)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBullet_15, -1);
    mBulletType = type;
    mXPos = xpos;
    mYPos = ypos;
    mXDistance = xDistance;
    mReserved = reserved;
    mLevel = gMap_5C3030.currentLevel;
    mPath = gMap_5C3030.currentPath;
    mSpriteScale = scale;
    mShooter = pShooter;
    mLeadCount = leadCount;
}

bool Bullet_InZCover(FixedPoint xpos, FixedPoint ypos, const PSX_RECT& rect)
{
    if (!sPath_dword_BB47C0)
    {
        return false;
    }
    for (Path_TLV* pTlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, xpos, ypos, xpos, ypos); pTlv;
         pTlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, xpos, ypos, xpos, ypos))
    {
        if (pTlv->mTlvType != TlvTypes::ZGroxCover_50)
        {
            continue;
        }
        if (rect.x >= pTlv->mTopLeft.x && rect.w <= pTlv->mBottomRight.x && rect.y >= pTlv->mTopLeft.y &&
            rect.h <= pTlv->mBottomRight.y)
        {
            return true;
        }
    }
    return false;
}
