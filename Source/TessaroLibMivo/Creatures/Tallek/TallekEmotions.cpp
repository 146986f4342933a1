/*
 * Decides how a worker answers an action in its present emotion, by looking up one record in a
 * table with a row for each emotion and a column for each action. The record found is kept in
 * mResponseEntry, so that a brain can play its sound and motion later, after the emotion has
 * already moved on. A record can also be turned into its index and back. The laughing gas test at
 * the end stands apart from the table.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Effects/LaughingGas.hpp"
#include "Errors/Errors.hpp"
#include "Map/Map.hpp"

#include <cstdio>

// Each cell: sound (-1 none), motion, the emotion afterwards, the listening sub-state to go to.
const QelEmotionTableEntry sQelEmotionTable[kQelEmotionCount * kQelActionCount] = {
    // 0: calm, actions 0 to 16
    {3, 4, 0, 12}, {12, 3, 0, 12}, {12, 3, 0, 12}, {12, 3, 0, 12}, {-1, 43, 0, 12}, {5, 6, 1, 12},
    {23, 6, 0, 12}, {5, 38, 2, 13}, {-1, 43, 0, 12}, {22, 6, 3, 12}, {10, 6, 0, 12}, {5, 6, 0, 12},
    {10, 6, 0, 12}, {28, 6, 0, 12}, {22, 6, 3, 12}, {22, 6, 3, 12}, {22, 6, 0, 12},
    // 1: angry, actions 0 to 16
    {18, 4, 1, 12}, {21, 6, 1, 12}, {-1, 0, 1, 0}, {21, 6, 1, 12}, {-1, 43, 1, 12}, {5, 6, 1, 12},
    {5, 38, 1, 12}, {5, 38, 2, 13}, {12, 3, 0, 15}, {22, 6, 3, 12}, {10, 6, 0, 15}, {5, 6, 1, 12},
    {-1, 0, 1, 0}, {5, 6, 1, 12}, {22, 6, 3, 12}, {22, 6, 3, 12}, {5, 6, 1, 12},
    // 2: furious, actions 0 to 16
    {18, 4, 1, 12}, {21, 6, 1, 12}, {-1, 0, 1, 0}, {21, 6, 1, 12}, {5, 6, 1, 12}, {5, 6, 1, 12},
    {5, 38, 1, 12}, {5, 38, 2, 13}, {12, 3, 0, 15}, {22, 6, 3, 12}, {10, 6, 0, 15}, {5, 6, 1, 12},
    {-1, 0, 1, 0}, {5, 6, 1, 12}, {22, 6, 3, 12}, {22, 6, 3, 12}, {5, 6, 1, 12},
    // 3: sad, actions 0 to 16
    {20, 4, 3, 12}, {22, 6, 3, 12}, {-1, 0, 3, 0}, {22, 6, 3, 12}, {-1, 43, 3, 12}, {5, 6, 3, 12},
    {22, 6, 3, 12}, {22, 6, 4, 13}, {12, 3, 0, 15}, {22, 6, 3, 12}, {-1, 0, 0, 0}, {22, 6, 4, 12},
    {22, 6, 3, 12}, {22, 6, 3, 12}, {22, 6, 4, 12}, {22, 6, 4, 12}, {22, 6, 3, 12},
    // 4: despairing, actions 0 to 16
    {20, 4, 4, 12}, {22, 6, 4, 12}, {-1, 0, 4, 0}, {22, 6, 4, 12}, {28, 6, 3, 12}, {5, 6, 4, 12},
    {-1, 0, 4, 0}, {22, 6, 4, 13}, {22, 3, 4, 12}, {22, 6, 4, 12}, {-1, 0, 0, 0}, {22, 6, 4, 12},
    {-1, 0, 4, 0}, {-1, 0, 4, 0}, {-1, 0, 4, 0}, {-1, 0, 4, 0}, {-1, 0, 4, 0},
    // 5: cheerful, actions 0 to 16
    {19, 4, 6, 12}, {10, 39, 6, 12}, {12, 3, 6, 12}, {12, 3, 6, 12}, {13, 6, 6, 12}, {5, 6, 6, 12},
    {10, 6, 6, 12}, {12, 3, 0, 13}, {-1, 43, 6, 12}, {22, 6, 3, 12}, {-1, 0, 6, 0}, {10, 3, 6, 12},
    {10, 6, 6, 12}, {10, 3, 6, 12}, {22, 6, 3, 12}, {22, 6, 3, 12}, {10, 6, 6, 12},
    // 6: laughing, actions 0 to 16
    {19, 4, 6, 12}, {10, 39, 6, 12}, {12, 3, 6, 12}, {12, 3, 6, 12}, {13, 6, 6, 12}, {5, 6, 6, 12},
    {10, 6, 6, 12}, {12, 3, 0, 13}, {-1, 43, 6, 12}, {-1, 0, 6, 0}, {-1, 0, 6, 0}, {10, 3, 6, 12},
    {10, 6, 6, 12}, {10, 3, 6, 12}, {22, 6, 3, 12}, {22, 6, 3, 12}, {10, 6, 6, 12},
    // 7: sick, actions 0 to 16
    {24, 6, 7, 12}, {24, 6, 7, 12}, {24, 3, 7, 12}, {24, 3, 7, 12}, {24, 6, 7, 12}, {-1, 0, 7, 0},
    {-1, 0, 7, 0}, {28, 6, 7, 13}, {-1, 0, 7, 0}, {-1, 0, 7, 0}, {-1, 0, 7, 0}, {-1, 0, 7, 0},
    {-1, 0, 7, 0}, {-1, 0, 7, 0}, {-1, 0, 7, 0}, {24, 6, 7, 12}, {24, 6, 7, 12},
};

// The row is picked by emotion and the column by action: sad (3) with action 8 gives 3 * 17 + 8 =
// 59, the record {12, 3, 0, 15}. The range test comes first because the index is used unchecked
// afterwards.
const QelEmotionTableEntry* Tallek::ResponseTo_471730(Qel_Emotion emotion, QelAction action)
{
    if (emotion < 0 || emotion >= kQelEmotionCount || action < 0 || action >= kQelActionCount)
    {
        char text[80];
        std::snprintf(text, sizeof(text), "Tallek: no answer for emotion %d, action %d", static_cast<s32>(emotion),
                      static_cast<s32>(action));
        Sys_FatalError(text);
    }
    return &sQelEmotionTable[emotion * kQelActionCount + action];
}

s16 Tallek::GetBrainSubStateResponse_477AF0(QelAction action)
{
    // Looked up before mEmotion changes, so the record belongs to the old emotion. A calm worker
    // without kCanBeSad that meets action 9 gets {22, 6, 3, 12}: it stays calm, yet sound 22,
    // motion 6 and sub-state 12 still stand.
    mResponseEntry = ResponseTo_471730(static_cast<Qel_Emotion>(mEmotion), action);
    // Sadness sticks only where the record allows it; the answer itself is given all the same.
    if (mResponseEntry->mNewEmotion != eSad_3 || (mBrainFlags & kCanBeSad))
    {
        mEmotion = mResponseEntry->mNewEmotion;
    }
    return mResponseEntry->mNextSubState;
}

// Pointer subtraction gives the position in the table, so mResponseEntry must be null or point
// into sQelEmotionTable. Null becomes -1, which GetResponseEntry_471790 turns back into null.
s32 Tallek::GetResponseEntryIdx_471760() const
{
    return mResponseEntry ? static_cast<s32>(mResponseEntry - sQelEmotionTable) : -1;
}

const QelEmotionTableEntry* Tallek::GetResponseEntry_471790(s32 index)
{
    if (index < 0 || index >= kQelEmotionCount * kQelActionCount)
    {
        return nullptr;
    }
    return &sQelEmotionTable[index];
}

s16 Tallek::LaughingGasInCurrentScreen_4774A0()
{
    // The gas first: it is off in most rooms, and the camera test reads nothing else.
    if (!gLaughingGasOn_5C1BA4)
    {
        return 0;
    }
    // The result is the gas variable's own value cast to s16, not a plain 1; zero means either no
    // gas or a worker outside the current camera.
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0)
               ? static_cast<s16>(gLaughingGasOn_5C1BA4)
               : 0;
}
