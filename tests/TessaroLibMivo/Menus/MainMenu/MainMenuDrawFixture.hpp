#pragma once

#include "Menus/MainMenu/MainMenuController.hpp"
#include "Psx/Primitives.hpp"
#include "TessaroLibMivo/Screen/FontFixture.hpp"

#include <new>
#include <tuple>
#include <vector>

// What the menu's text drawing tests compare: the place and texture corner of each glyph quad, and
// a controller whose menu font a test makes and frees.
namespace MainMenuDraw {

using QuadShape = std::tuple<s16, s16, s16, s16, u8, u8>;

inline QuadShape ShapeOf(const Poly_FT4* quad)
{
    return {quad->mX0, quad->mY0, quad->mVerts[2].mX, quad->mVerts[2].mY, quad->mU0, quad->mV0};
}

inline std::vector<QuadShape> Shapes(PrimHeader** ot, s32 layer)
{
    std::vector<QuadShape> shapes;
    for (const Poly_FT4* quad : FontTest::QuadsAt(ot, layer))
    {
        shapes.push_back(ShapeOf(quad));
    }
    return shapes;
}

// Built by the implicit constructor only, never destroyed.
inline MainMenuController* Controller()
{
    alignas(MainMenuController) static unsigned char storage[sizeof(MainMenuController)];
    static MainMenuController* controller = new (storage) MainMenuController;
    return controller;
}

} // namespace MainMenuDraw
