#include "Effects/Spark.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Spark::ctor_4CBBB0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, u8 count, s16 minAngle, s16 maxAngle,
                        SparkType type)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, -1);
    mXPos = xpos;
    mYPos = ypos;
    mSpriteScale = scale;
    mCount = count;
    mMinAngle = minAngle;
    mMaxAngle = maxAngle;
    mSparkType = type;
}
