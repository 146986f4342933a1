/*
 * Checks how a worker's emotion is set and answered, from the number in its level record to the
 * reply of a live worker. The record number is first mapped to a Qel_Emotion; emotion and action
 * together then pick one cell of sQelEmotionTable. The table is flat, with 17 actions in each of
 * its eight emotion rows, so the lookup by pair and the conversions between entry and index must
 * agree on that layout. The later tests build workers in TallekWorldTest and check which parts of
 * a cell reach the worker.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace TallekEmotionsTests {

namespace {

TEST(TallekEmotionTest, RecordEmotionsBecomeTheWorkersAndAnUnknownOneIsFatal)
{
    const struct
    {
        s16 record;
        Qel_Emotion emotion;
    } cases[] = {{0, eCalm_0}, {1, eAngry_1}, {2, eSad_3}, {3, eLaughing_6}, {4, eSick_7}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(TLV_Emo_To_Internal_Emo(static_cast<Qel_TLV_Emotion>(c.record)), c.emotion) << c.record;
    }

    // One number past the top of the range 0 to 4 and one below it. FatalOf runs the call and
    // hands back the fatal message, which does not name the number; only the log does.
    for (s16 bad : {5, -1})
    {
        Fixtures::LogCapture log;
        const std::string fatal =
            Fixtures::FatalOf([bad] { TLV_Emo_To_Internal_Emo(static_cast<Qel_TLV_Emotion>(bad)); });
        EXPECT_EQ(fatal, "Unknown emo") << bad;
        EXPECT_TRUE(log.Contains("Don't know about emo type " + std::to_string(bad))) << bad;
    }
}

// Cells of the table as sound / motion / new emotion / next sub-state.
TEST(TallekEmotionTest, TheTableHoldsTheAnswersOfEachEmotionAndAction)
{
    const struct
    {
        Qel_Emotion emotion;
        QelAction action;
        QelEmotionTableEntry entry;
    } cells[] = {
        {eCalm_0, eHello_0, {3, 4, 0, 12}},
        {eCalm_0, eSlapped_7, {5, 38, 2, 13}},
        {eCalm_0, eAbuse_9, {22, 6, 3, 12}},
        {eCalm_0, eBostrelNoiseAgain_16, {22, 6, 0, 12}},
        {eAngry_1, eWait_2, {-1, 0, 1, 0}},
        {eAngry_1, eSorry_8, {12, 3, 0, 15}},
        {eFurious_2, eStopIt_4, {5, 6, 1, 12}},
        {eSad_3, eComfort_10, {-1, 0, 0, 0}},
        {eDespairing_4, eComfort_10, {-1, 0, 0, 0}},
        {eDespairing_4, eStopIt_4, {28, 6, 3, 12}},
        {eDespairing_4, eSorry_8, {22, 3, 4, 12}},
        {eCheerful_5, eFollowMe_1, {10, 39, 6, 12}},
        {eCheerful_5, eSlapped_7, {12, 3, 0, 13}},
        {eLaughing_6, eAbuse_9, {-1, 0, 6, 0}},
        {eLaughing_6, eSpare_3, {12, 3, 6, 12}},
        {eSick_7, eHello_0, {24, 6, 7, 12}},
        {eSick_7, eSpare_5, {-1, 0, 7, 0}},
        {eSick_7, eSlapped_7, {28, 6, 7, 13}},
    };
    for (const auto& c : cells)
    {
        const QelEmotionTableEntry* entry = Tallek::ResponseTo_471730(c.emotion, c.action);
        ASSERT_NE(entry, nullptr);
        // Compared by address, so an equal copy of the cell would not do. For eSad_3 and
        // eComfort_10 this is cell 3 * 17 + 10 = 61.
        EXPECT_EQ(entry, &sQelEmotionTable[c.emotion * 17 + c.action]);
        EXPECT_EQ(entry->mSound, c.entry.mSound) << c.emotion << "/" << c.action;
        EXPECT_EQ(entry->mMotion, c.entry.mMotion) << c.emotion << "/" << c.action;
        EXPECT_EQ(entry->mNewEmotion, c.entry.mNewEmotion) << c.emotion << "/" << c.action;
        EXPECT_EQ(entry->mNextSubState, c.entry.mNextSubState) << c.emotion << "/" << c.action;
    }
    // Covers the whole last row, cells 119 to 135, so no action can lift the sickness through the
    // table.
    for (s16 action = 0; action < 17; action++)
    {
        EXPECT_EQ(Tallek::ResponseTo_471730(eSick_7, static_cast<QelAction>(action))->mNewEmotion, eSick_7)
            << "a sick worker stays sick, action " << action;
    }
}

using TallekAnswerTest = TallekWorldTest;

TEST_F(TallekAnswerTest, SadnessSticksOnlyWhereTheRecordAllowsIt)
{
    const struct
    {
        Qel_Emotion before;
        QelAction action;
        bool canBeSad;
        s16 after;
        s16 subState;
    } cases[] = {
        {eCalm_0, eAbuse_9, false, eCalm_0, 12},
        {eCalm_0, eAbuse_9, true, eSad_3, 12},
        {eDespairing_4, eStopIt_4, false, eDespairing_4, 12},
        {eDespairing_4, eStopIt_4, true, eSad_3, 12},
        // Not sadness: taken with or without the flag, even with no answer.
        {eSad_3, eComfort_10, false, eCalm_0, 0},
        {eCalm_0, eSlapped_7, false, eFurious_2, 13},
    };
    for (const auto& c : cases)
    {
        Fixtures::TallekFields fields;
        fields.canBeSad = c.canBeSad ? 1 : 0;
        Tallek& worker = *Build(fields);
        worker.mEmotion = c.before;
        // The flag holds back the mood but not the answer: abuse sends a calm worker to sub-state
        // 12 either way, and only with canBeSad at 1 does it become eSad_3.
        EXPECT_EQ(worker.GetBrainSubStateResponse_477AF0(c.action), c.subState) << c.before << "/" << c.action;
        EXPECT_EQ(worker.mEmotion, c.after) << c.before << "/" << c.action;
        // Looked up with the emotion from before the call, because mEmotion may have changed by
        // now and would pick another row.
        EXPECT_EQ(worker.mResponseEntry, Tallek::ResponseTo_471730(c.before, c.action));
        Destroy(&worker);
    }
}

TEST_F(TallekAnswerTest, TheHeldEntryTravelsAsItsIndex)
{
    // A worker that has not answered yet holds no entry. That state is written as index -1, and -1
    // must turn back into null.
    Tallek& worker = *Build();
    EXPECT_EQ(worker.GetResponseEntryIdx_471760(), -1);
    EXPECT_EQ(Tallek::GetResponseEntry_471790(-1), nullptr);
    for (s32 index = 0; index < 136; index++)
    {
        worker.mResponseEntry = Tallek::GetResponseEntry_471790(index);
        ASSERT_EQ(worker.mResponseEntry, &sQelEmotionTable[index]);
        EXPECT_EQ(worker.GetResponseEntryIdx_471760(), index);
    }
    // 8 * 17 = 136 is one past the last cell and also gives null instead of a pointer beyond the
    // table.
    EXPECT_EQ(Tallek::GetResponseEntry_471790(136), nullptr);
}

} // namespace

} // namespace TallekEmotionsTests
