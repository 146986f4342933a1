#include "Core/HeskBitFields.hpp"

#include <gtest/gtest.h>

namespace HeskBitFieldsTests {

namespace {

enum TestFlags : u16
{
    kLow = 0x1,
    kSecond = 0x2,
    kThird = 0x4,
    kTop = 0x8000,
};

TEST(HeskBitFieldsTest, GetWithATwoBitMaskIsTrueWhenEitherBitIsSet)
{
    Hesk::BitField16_LivingFlags living;
    living.Set(kSecond);
    EXPECT_TRUE(living.Get(kLow | kSecond));
    EXPECT_FALSE(living.Get(kLow | kThird));

    u32 anim = 0x80000000u;
    EXPECT_TRUE(Hesk::BitField32_AnimFlags::Get(anim, 0x80000001u));
    EXPECT_FALSE(Hesk::BitField32_AnimFlags::Get(anim, 0x40000001u));

    u8 tlv = 0x4;
    EXPECT_TRUE(Hesk::BitField8_TlvFlags::Get(tlv, 0x6));
    EXPECT_FALSE(Hesk::BitField8_TlvFlags::Get(tlv, 0x3));
}

TEST(HeskBitFieldsTest, SetToIntSetsForAnyNonZeroAndClearsForZeroLeavingOtherBits)
{
    Hesk::BitField16_YarbFlags yarb;
    yarb.Set(kTop);
    yarb.SetToInt(kLow | kThird, -1);
    EXPECT_EQ(yarb.Raw(), kTop | kLow | kThird);
    yarb.SetToInt(kLow | kThird, 0);
    EXPECT_EQ(yarb.Raw(), kTop);

    u32 anim = 0x100u;
    Hesk::BitField32_AnimFlags::SetToInt(anim, 0x80000003u, -1);
    EXPECT_EQ(anim, 0x80000103u);
    Hesk::BitField32_AnimFlags::SetToInt(anim, 0x80000003u, 0);
    EXPECT_EQ(anim, 0x100u);
}

TEST(HeskBitFieldsTest, ToggleFlipsOnlyTheMasksBits)
{
    u32 shadow = 0x10u | 0x1u;
    Hesk::BitField32_ShadowFlags::Toggle(shadow, 0x3u);
    EXPECT_EQ(shadow, 0x10u | 0x2u);
    Hesk::BitField32_ShadowFlags::Toggle(shadow, 0x3u);
    EXPECT_EQ(shadow, 0x10u | 0x1u);
}

TEST(HeskBitFieldsTest, RawGivesTheStorageSoTheWholeWordCanBeZeroed)
{
    Hesk::BitField16_JexFlags1 jex;
    jex.Set(kLow | kTop);
    jex.Raw() = 0;
    EXPECT_FALSE(jex.Get(kLow | kTop));

    u32 anim = 0xFFFFFFFFu;
    Hesk::BitField32_AnimFlags::Raw(anim) = 0;
    EXPECT_EQ(anim, 0u);
}

TEST(HeskBitFieldsTest, SixteenBitMasksAreTakenAsTheirLowSixteenBits)
{
    s32 wide = 0x10001;
    Hesk::BitField16_JexFlags2 jex;
    jex.Set(wide);
    EXPECT_EQ(jex.Raw(), 0x1);
    jex.Clear(wide);
    EXPECT_EQ(jex.Raw(), 0x0);
}

} // namespace

} // namespace HeskBitFieldsTests
