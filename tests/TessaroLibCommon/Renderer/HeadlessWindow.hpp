#pragma once

#include "Sdl/SdlSystem.hpp"
#include "Sdl/SdlWindow.hpp"
#include "Sys/SysWindow.hpp"

#include <gtest/gtest.h>

#include <vector>

// A hidden game window under the headless video driver, made the process's window for the test,
// with SDL's software renderer behind it.
class HeadlessWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Sdl::Init(Sdl::kInitVideo)) << Sdl::LastError();
        mWindow = Sdl::CreateHiddenWindow(640, 480);
        ASSERT_NE(mWindow, nullptr) << Sdl::LastError();
        mPreviousWindow = sHwnd_BBB9F4;
        sHwnd_BBB9F4 = mWindow;
    }

    void TearDown() override
    {
        sHwnd_BBB9F4 = mPreviousWindow;
        Sdl::DestroyWindow(mWindow);
        Sdl::Quit();
    }

    // The window's current image as 0x00RRGGBB.
    std::vector<u32> ReadWindow(s32& width, s32& height)
    {
        SDL_Renderer* renderer = Sdl::RendererOfWindow(mWindow);
        width = 0;
        height = 0;
        std::vector<u32> pixels;
        if (!renderer || !Sdl::RendererOutputSize(renderer, &width, &height))
        {
            ADD_FAILURE() << "the window has no renderer";
            return pixels;
        }
        pixels.resize(static_cast<std::size_t>(width) * height);
        EXPECT_TRUE(Sdl::ReadRendererPixels(renderer, nullptr, pixels.data(), width * 4)) << Sdl::LastError();
        for (u32& p : pixels)
        {
            p &= 0xFFFFFF;
        }
        return pixels;
    }

    SDL_Window* mWindow = nullptr;
    SDL_Window* mPreviousWindow = nullptr;
};
