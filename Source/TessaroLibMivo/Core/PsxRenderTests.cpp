/*
 * Runs the four rasteriser self-checks one after another; a check that throws keeps the later ones
 * from running.
 */
#include "Core/PsxRenderTests.hpp"

#include "Animation/FrameDecompressionSelfCheck.hpp"
#include "Renderer/PolygonSpansSelfCheck.hpp"
#include "Renderer/PolygonsSelfCheck.hpp"
#include "Renderer/Sprites.hpp"

void PsxRender_Tests()
{
    MivoTest::SpritesSelfCheck();
    MivoTest::PolygonsSelfCheck();
    MivoTest::PolygonSpansSelfCheck();
    MivoTest::FrameDecompressionSelfCheck();
}
