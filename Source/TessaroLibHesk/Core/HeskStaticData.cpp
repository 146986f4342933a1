#include "Core/HeskStaticData.hpp"

// FP_FromDouble(1.8): 1.8 x 65536 = 117964.8, truncated.
constinit FixedPoint gPointlessWellScale_4C73CC = FP_FromRaw(117964);
