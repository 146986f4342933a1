#include "Hazards/ExplosionSet.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Path.hpp"

ExplosionSet* pExplosionSet_5BBF68 = nullptr;
s16 bEnabled_5C1BB6 = 0;

void ExplosionSet::ctor_414CA0()
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eExplosionSet_18, 0);
    // Made from code, not from a record: the record reference stays the object's own id.
    mTlvInfo = mObjectId;
    if (!pExplosionSet_5BBF68)
    {
        pExplosionSet_5BBF68 = this;
    }
}

ExplosionSet::~ExplosionSet()
{
    if (pExplosionSet_5BBF68 == this)
    {
        pExplosionSet_5BBF68 = nullptr;
    }
}

void ExplosionSet::Init_4151D0(Path_TLV* pTlv)
{
    NOT_IMPLEMENTED();
    if (!pTlv)
    {
        return;
    }
    mAreaLeft = pTlv->mTopLeft.x;
    mAreaTop = pTlv->mTopLeft.y;
    mAreaWidth = static_cast<s16>(pTlv->mBottomRight.x - pTlv->mTopLeft.x);
}
