// The ambience of the neighbouring cameras: the kinds' sequences and pans, the tables chosen by
// camera position, the kinds path records ask for, and their music triggers.
#include "Sound/HeskAmbiance.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Mechanisms/HeskMusicTrigger.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace HeskAmbianceTests {

namespace {

using Hesk::TlvTypes;
using HeskSoundTestSupport::StartedSequence;

// A path record of the type: the head and the s16 field at the offset, length bytes long.
class AmbienceRecord
{
public:
    AmbienceRecord(TlvTypes type, u16 length, s32 fieldOffset = 0, s16 fieldValue = 0)
    {
        Hesk::Path_TLV head = {};
        head.mLength = length;
        head.mTlvType = static_cast<s16>(type);
        std::memcpy(mBytes.data(), &head, sizeof(head));
        if (fieldOffset)
        {
            std::memcpy(mBytes.data() + fieldOffset, &fieldValue, sizeof(fieldValue));
        }
    }

    Hesk::Path_TLV* tlv() { return reinterpret_cast<Hesk::Path_TLV*>(mBytes.data()); }

private:
    alignas(4) std::array<u8, 64> mBytes = {};
};

AmbienceRecord Guard(s16 state, u16 length = 84)
{
    return AmbienceRecord(TlvTypes::Grox_24, length, 26, state);
}

AmbienceRecord Dog(s16 kind, u16 length = 32)
{
    return AmbienceRecord(TlvTypes::Durg_25, length, 28, kind);
}

class HeskAmbianceTest : public HeskSoundTestSupport::HeskSoundTest
{
protected:
    void SetUp() override
    {
        HeskSoundTest::SetUp();
        Hesk::SND_Init_Ambiance_4765C0();
    }

    void TearDown() override
    {
        Hesk::SND_Reset_Ambiance_4765E0();
        HeskSoundTest::TearDown();
    }

    // The music triggers made; each is dead at once, for the list to drop.
    s32 Triggers() const
    {
        s32 count = 0;
        auto* list = Hesk::gBaseGameObject_list_9F2DF0;
        for (s32 i = 0; i < list->Size(); ++i)
        {
            Hesk::BaseGameObject* obj = list->ItemAt(i);
            if (dynamic_cast<Hesk::MusicTrigger*>(obj))
            {
                EXPECT_TRUE(obj->IsDead());
                ++count;
            }
        }
        return count;
    }

    // The occupied slots of a table, as kinds.
    static std::vector<s32> Filled(Hesk::ScopedSeq* const* table)
    {
        std::vector<s32> kinds;
        for (s32 kind = 0; kind < Hesk::kAmbianceKinds; ++kind)
        {
            if (table[kind])
            {
                kinds.push_back(kind);
            }
        }
        return kinds;
    }
};

// Each kind's sequence and volumes, louder on the near side for a source to the left or right.
TEST_F(HeskAmbianceTest, KindsPlayTheirSequenceForEverPannedAwayFromTheFarSide)
{
    struct Case
    {
        u8 kind;
        s16 seqId;
        s16 volume;
        s16 farSide;
    };
    const Case cases[] = {
        {0, 27, 55, 15}, {1, 26, 55, 15}, {2, 28, 65, 15}, {3, 29, 50, 15}, {4, 30, 35, 10}, {6, 31, 50, 15},
    };
    for (const Case& c : cases)
    {
        for (const CameraPos position : {CameraPos::eCamTop_1, CameraPos::eCamLeft_3, CameraPos::eCamRight_4})
        {
            ForgetSounds();
            Hesk::ScopedSeq* seq = Hesk::hesk_new<Hesk::ScopedSeq>();
            seq->ctor_476400(c.kind, position);
            EXPECT_EQ(seq->mSeqId, c.seqId);
            EXPECT_EQ(seq->mVoiceMask, 0u);
            const s16 left = position == CameraPos::eCamRight_4 ? c.farSide : c.volume;
            const s16 right = position == CameraPos::eCamLeft_3 ? c.farSide : c.volume;
            const std::vector<StartedSequence> expected = {{static_cast<u16>(c.seqId), 0, left, right}};
            EXPECT_EQ(Started(), expected)
                << "kind " << static_cast<s32>(c.kind) << " position " << static_cast<s32>(position);
            Hesk::hesk_delete(seq);
        }
    }
}

// Kind 5 has no sequence; kinds past the table start nothing and say so.
TEST_F(HeskAmbianceTest, KindsWithoutASequencePlayNothing)
{
    for (const u8 kind : {u8{5}, u8{7}, u8{255}})
    {
        Fixtures::LogCapture log;
        ForgetSounds();
        Hesk::ScopedSeq* seq = Hesk::hesk_new<Hesk::ScopedSeq>();
        seq->ctor_476400(kind, CameraPos::eCamLeft_3);
        EXPECT_EQ(seq->mSeqId, -1) << static_cast<s32>(kind);
        EXPECT_TRUE(Started().empty()) << static_cast<s32>(kind);
        EXPECT_EQ(log.Contains("Ambience kind " + std::to_string(kind) + " is not one of 0 to 6"), kind != 5);
        Hesk::hesk_delete(seq);
    }
    Fixtures::LogCapture log;
    Hesk::Start_Grox_sounds_476960(CameraPos::eCamLeft_3, 7);
    Hesk::Stop_grox_sounds_476A20(CameraPos::eCamLeft_3, -1);
    EXPECT_TRUE(Filled(Hesk::sLeftAmbiance_9F1280).empty());
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(log.Contains("Ambience kind 7 is not one of 0 to 6"));
    EXPECT_TRUE(log.Contains("Ambience kind -1 is not one of 0 to 6"));
}

// The kind each record asks for, from the left camera, with its sequence and its music trigger.
TEST_F(HeskAmbianceTest, RecordsStartTheirKindAndAMusicTrigger)
{
    struct Case
    {
        const char* what;
        AmbienceRecord record;
        std::vector<s32> kinds;
        std::vector<StartedSequence> sequences;
        s32 triggers;
    };
    const Case cases[] = {
        {"guard in state 1", Guard(1), {1}, {{26, 0, 55, 15}}, 1},
        {"guard in state 2", Guard(2), {0}, {{27, 0, 55, 15}}, 1},
        {"guard in state 0", Guard(0), {}, {}, 0},
        {"guard in state 3", Guard(3), {}, {}, 0},
        {"dog of kind 1", Dog(1), {3}, {{29, 0, 50, 15}}, 1},
        {"dog of kind 0", Dog(0), {2}, {{28, 0, 65, 15}}, 1},
        {"dog of kind 2", Dog(2), {2}, {{28, 0, 65, 15}}, 1},
        {"web spinner", AmbienceRecord(TlvTypes::Spindrel_48, 24), {4}, {{30, 0, 35, 10}}, 1},
        {"territorial beast", AmbienceRecord(TlvTypes::Vorn_72, 24), {5}, {}, 1},
        {"meat saw", AmbienceRecord(TlvTypes::MeatSaw_88, 24), {6}, {{31, 0, 50, 15}}, 0},
        {"guard spawner", AmbienceRecord(TlvTypes::GroxSpawner_66, 84, 26, 1), {}, {}, 0},
    };
    for (const Case& c : cases)
    {
        AmbienceRecord record = c.record;
        ForgetSounds();
        const s32 triggersBefore = Triggers();
        Hesk::Start_Sounds_for_TLV_476640(CameraPos::eCamLeft_3, record.tlv());
        EXPECT_EQ(Filled(Hesk::sLeftAmbiance_9F1280), c.kinds) << c.what;
        EXPECT_EQ(Started(), c.sequences) << c.what;
        EXPECT_EQ(Triggers() - triggersBefore, c.triggers) << c.what;
        Hesk::SND_Reset_Ambiance_4765E0();
    }
}

// One object per kind and side: a second source of the kind on the same side adds nothing, one on
// the other side sounds from there.
TEST_F(HeskAmbianceTest, AKindSoundsOncePerSide)
{
    AmbienceRecord first = Guard(1);
    AmbienceRecord second = Guard(1);
    Hesk::Start_Sounds_for_TLV_476640(CameraPos::eCamLeft_3, first.tlv());
    Hesk::Start_Sounds_for_TLV_476640(CameraPos::eCamLeft_3, second.tlv());
    EXPECT_EQ(Filled(Hesk::sLeftAmbiance_9F1280), std::vector<s32>{1});
    EXPECT_EQ(Started().size(), 1u);
    EXPECT_EQ(Triggers(), 1);

    Hesk::Start_Sounds_for_TLV_476640(CameraPos::eCamRight_4, second.tlv());
    EXPECT_EQ(Filled(Hesk::sRightAmbiance_9F1228), std::vector<s32>{1});
    EXPECT_EQ(Started().back(), (StartedSequence{26, 0, 15, 55}));
    EXPECT_EQ(Triggers(), 2);
    EXPECT_NE(Hesk::sLeftAmbiance_9F1280[1], Hesk::sRightAmbiance_9F1228[1]);

    // Above and below share a table.
    Hesk::Start_Sounds_for_TLV_476640(CameraPos::eCamTop_1, first.tlv());
    Hesk::Start_Sounds_for_TLV_476640(CameraPos::eCamBottom_2, second.tlv());
    EXPECT_EQ(Filled(Hesk::sTopBottomAmbiance_9F11D0), std::vector<s32>{1});
    EXPECT_EQ(Started().size(), 3u);
    EXPECT_EQ(Triggers(), 3);
}

// The current camera and cameras further away have no table.
TEST_F(HeskAmbianceTest, NoAmbienceFromTheCurrentCameraOrFurther)
{
    for (const CameraPos position : {CameraPos::eCamCurrent_0, CameraPos::eCamNone_5, CameraPos::eCamInvalid_m1})
    {
        AmbienceRecord guard = Guard(1);
        Hesk::Start_Sounds_for_TLV_476640(position, guard.tlv());
        Hesk::Start_Grox_sounds_476960(position, 2);
        Hesk::Stop_grox_sounds_476A20(position, 2);
    }
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(Triggers(), 0);
    EXPECT_TRUE(Filled(Hesk::sTopBottomAmbiance_9F11D0).empty());
    EXPECT_TRUE(Filled(Hesk::sLeftAmbiance_9F1280).empty());
    EXPECT_TRUE(Filled(Hesk::sRightAmbiance_9F1228).empty());
}

// A guard or dog record too short for the field that chooses its kind starts nothing.
TEST_F(HeskAmbianceTest, RecordsTooShortForTheirFieldStartNothing)
{
    struct Case
    {
        AmbienceRecord record;
        const char* line;
    };
    const Case cases[] = {
        {Guard(1, 26), "is 26 bytes long, too short for its field at 26"},
        {Guard(1, 24), "is 24 bytes long, too short for its field at 26"},
        {Dog(1, 28), "is 28 bytes long, too short for its field at 28"},
        // A length the path block's check refuses vouches for the head alone.
        {Guard(1, 600), "is 600 bytes long, too short for its field at 26"},
    };
    for (const Case& c : cases)
    {
        AmbienceRecord record = c.record;
        Fixtures::LogCapture log;
        Hesk::Start_Sounds_for_TLV_476640(CameraPos::eCamRight_4, record.tlv());
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
    EXPECT_TRUE(Filled(Hesk::sRightAmbiance_9F1228).empty());
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(Triggers(), 0);

    // Exactly long enough is enough.
    AmbienceRecord guard = Guard(1, 28);
    Hesk::Start_Sounds_for_TLV_476640(CameraPos::eCamRight_4, guard.tlv());
    EXPECT_EQ(Filled(Hesk::sRightAmbiance_9F1228), std::vector<s32>{1});
}

// Guards start and stop their kind directly, without a music trigger; the reset empties every table.
TEST_F(HeskAmbianceTest, GuardsStartAndStopTheirKind)
{
    Hesk::Start_Grox_sounds_476960(CameraPos::eCamLeft_3, 0);
    Hesk::Start_Grox_sounds_476960(CameraPos::eCamLeft_3, 0);
    EXPECT_EQ(Filled(Hesk::sLeftAmbiance_9F1280), std::vector<s32>{0});
    EXPECT_EQ(Started(), (std::vector<StartedSequence>{{27, 0, 55, 15}}));
    EXPECT_EQ(Triggers(), 0);

    Hesk::Stop_grox_sounds_476A20(CameraPos::eCamRight_4, 0);
    EXPECT_EQ(Filled(Hesk::sLeftAmbiance_9F1280), std::vector<s32>{0}) << "the other side's slot was empty";
    Hesk::Stop_grox_sounds_476A20(CameraPos::eCamLeft_3, 0);
    EXPECT_TRUE(Filled(Hesk::sLeftAmbiance_9F1280).empty());

    Hesk::Start_Grox_sounds_476960(CameraPos::eCamLeft_3, 0);
    Hesk::Start_Grox_sounds_476960(CameraPos::eCamBottom_2, 3);
    Hesk::Start_Grox_sounds_476960(CameraPos::eCamRight_4, 6);
    EXPECT_EQ(Started().size(), 4u) << "the stopped kind starts again";
    Hesk::SND_Reset_Ambiance_4765E0();
    EXPECT_TRUE(Filled(Hesk::sTopBottomAmbiance_9F11D0).empty());
    EXPECT_TRUE(Filled(Hesk::sLeftAmbiance_9F1280).empty());
    EXPECT_TRUE(Filled(Hesk::sRightAmbiance_9F1228).empty());
}

} // namespace

} // namespace HeskAmbianceTests
