#include "Effects/ZapLine.hpp"

#include "Logging/Logging.hpp"

void ZapLine::ctor_4CC690(FixedPoint xPosSource, FixedPoint yPosSource, FixedPoint xPosDest, FixedPoint yPosDest,
                          s16 aliveTime, ZapLineType type, Layer layer)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eZapLine_135);
    // Not drawn yet, so not in the drawable list.
    NOT_IMPLEMENTED();
    mTimer = 0;
    mAliveTime = aliveTime;
    mType = type;
    mLayer = layer;
    CalculateSourceAndDestinationPositions_4CCAD0(xPosSource, yPosSource, xPosDest, yPosDest);
}

void ZapLine::CalculateSourceAndDestinationPositions_4CCAD0(FixedPoint xPosSource, FixedPoint yPosSource,
                                                            FixedPoint xPosDest, FixedPoint yPosDest)
{
    mXPosSource = xPosSource;
    mYPosSource = yPosSource;
    mXPosDest = xPosDest;
    mYPosDest = yPosDest;
}

void ZapLine::vUpdate()
{
    if (mType == ZapLineType::eThick_0 && ++mTimer >= mAliveTime)
    {
        mFlags.Set(kDead);
    }
}

void ZapLine::vScreenChanged()
{
    mFlags.Set(kDead);
}
