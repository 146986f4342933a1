#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class Layer : s16;

enum class ZapLineType : s16
{
    // Lives the constructor's number of frames.
    eThick_0 = 0,
    // Lives until its owner kills it or the screen changes; its ends may move every frame.
    eThin_1 = 1,
};

// An electric bolt between two points. Its lifetime is built; its drawing is not yet: it keeps its
// ends, kind and layer, joins the object list and draws nothing.
class ZapLine : public BaseGameObject
{
public:
    // The points are world coordinates.
    void ctor_4CC690(FixedPoint xPosSource, FixedPoint yPosSource, FixedPoint xPosDest, FixedPoint yPosDest,
                     s16 aliveTime, ZapLineType type, Layer layer);
    void CalculateSourceAndDestinationPositions_4CCAD0(FixedPoint xPosSource, FixedPoint yPosSource,
                                                       FixedPoint xPosDest, FixedPoint yPosDest);

    void vUpdate() override;
    void vScreenChanged() override;

    FixedPoint mXPosSource;
    FixedPoint mYPosSource;
    FixedPoint mXPosDest;
    FixedPoint mYPosDest;
    s16 mTimer = 0;
    s16 mAliveTime = 0;
    ZapLineType mType = ZapLineType::eThick_0;
    Layer mLayer{};
};
