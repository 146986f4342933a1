/*
 * Resets the debug text boxes and checks that four opens give indices 0 to 3 with their top
 * margins kept and the first box's texts empty, and that a fifth open is refused with -1.
 */
#include "Renderer/DebugFontSelfCheck.hpp"

#include "Renderer/DebugFont.hpp"

#include <gtest/gtest.h>

namespace MivoTest {

void DebugFontSelfCheck()
{
    DebugFont_Reset_4F8B40();

    ASSERT_EQ(0, DebugFont_Open_4F8AB0(0, 16, 0, 0, 0, 0));
    ASSERT_EQ(16, sTexts_C27640[0].yMargin);
    ASSERT_STREQ("", sTexts_C27640[0].src_txt);
    ASSERT_STREQ("", sTexts_C27640[0].dst_txt);

    ASSERT_EQ(1, DebugFont_Open_4F8AB0(0, 22, 0, 0, 0, 0));
    ASSERT_EQ(22, sTexts_C27640[1].yMargin);
    ASSERT_EQ(2, DebugFont_Open_4F8AB0(0, 33, 0, 0, 0, 0));
    ASSERT_EQ(33, sTexts_C27640[2].yMargin);
    ASSERT_EQ(3, DebugFont_Open_4F8AB0(0, 55, 0, 0, 0, 0));
    ASSERT_EQ(55, sTexts_C27640[3].yMargin);

    ASSERT_EQ(-1, DebugFont_Open_4F8AB0(0, 66, 0, 0, 0, 0));
}

} // namespace MivoTest
