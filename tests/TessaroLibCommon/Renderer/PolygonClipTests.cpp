/*
 * Runs the polygon clipper on small hand-made polygons and compares the vertices it returns with
 * crossings worked out by hand. A polygon is built with recognisable values in its fields, clipped
 * against an area held in four global variables, and reduced to its positions for comparison. The
 * fixture sets that area before a test and puts the old values back afterwards. Cases that must
 * end the program run in a child process, whose output is searched for the fatal message.
 */
#include "Renderer/PolygonClip.hpp"

#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Polygons.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace PolygonClipTests {

namespace {

struct XY
{
    s32 x;
    s32 y;
    bool operator==(const XY&) const = default;
};

// Lets a failed comparison print the points themselves. It has to sit in the same namespace as XY,
// because GoogleTest finds it through the argument's type.
std::ostream& operator<<(std::ostream& out, const XY& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

// Positions in sixteenths of a pixel.
OT_Prim MakePolygon(u8 code, std::initializer_list<XY> points)
{
    // Header values are distinct and non-zero, so a field that is dropped or swapped while copying
    // shows up. The clip flag starts at 1 because the clipper is expected to hand back 0.
    OT_Prim polygon{};
    polygon.field_8_r = 10;
    polygon.field_9_g = 20;
    polygon.field_A_b = 30;
    polygon.field_B_code = code;
    polygon.field_D_bClip = 1;
    polygon.field_10_tpage = 0x1234;
    polygon.field_12_clut = 0x2345;
    s32 i = 0;
    for (const XY& p : points)
    {
        // The number of points is not checked here. The longest list in these tests has nine,
        // which fills slots 0 to 8.
        OT_Vert& vert = polygon.field_14_verts[i];
        vert.field_0_x0 = p.x;
        vert.field_4_y0 = p.y;
        // Each vertex gets its own u and red value, so vertices copied in the wrong order differ
        // in more than position.
        vert.field_14_u0 = 100 + i;
        vert.field_1C_r0 = 1000 * i;
        ++i;
    }
    polygon.field_C_vert_count = static_cast<s8>(i);
    return polygon;
}

std::vector<XY> Positions(const OT_Prim& polygon)
{
    std::vector<XY> points;
    // The count is signed, so zero or a negative count gives an empty list.
    for (s32 i = 0; i < polygon.field_C_vert_count; ++i)
    {
        points.push_back({polygon.field_14_verts[i].field_0_x0, polygon.field_14_verts[i].field_4_y0});
    }
    return points;
}

std::string FatalBoxLine(const std::string& message)
{
    // The text has to match the child's output exactly, quotes and full stop included.
    return "Message box \"TESSARO Hook fatal error.\": " + message;
}

class PolygonClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSaved[0] = sPsx_drawenv_clipx_BDCD40;
        mSaved[1] = sPsx_drawenv_clipy_BDCD44;
        mSaved[2] = sPsx_drawenv_clipw_BDCD48;
        mSaved[3] = sPsx_drawenv_cliph_BDCD4C;
        // The default area is 1600 sixteenths, or 100 pixels, along each axis. Tests that need
        // another area call SetArea again before clipping.
        SetArea(0, 0, 1600, 1600);
    }

    void TearDown() override
    {
        SetArea(mSaved[0], mSaved[1], mSaved[2], mSaved[3]);
    }

    // Left, top and the inclusive right and bottom, in sixteenths.
    static void SetArea(s32 left, s32 top, s32 right, s32 bottom)
    {
        sPsx_drawenv_clipx_BDCD40 = left;
        sPsx_drawenv_clipy_BDCD44 = top;
        // Despite their names, clipw and cliph take the right and bottom edges here, not a width
        // and a height.
        sPsx_drawenv_clipw_BDCD48 = right;
        sPsx_drawenv_cliph_BDCD4C = bottom;
    }

    // A fatal error takes the whole process down, so the body runs in a child. Both checks are
    // needed: the signal shows that the child did not end normally, and the message shows that it
    // died of the vertex check and not of some other crash.
    static void ExpectFatal(const std::function<void()>& body)
    {
        Fixtures::TempDir dir;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), body);
        EXPECT_TRUE(child.signalled) << child.output;
        EXPECT_NE(child.output.find(FatalBoxLine("Vertex out of bounds")), std::string::npos) << child.output;
    }

private:
    s32 mSaved[4] = {};
};

} // namespace

TEST_F(PolygonClipTest, PolygonsInsideComeBackUnchangedInANewRecord)
{
    // Three of the corners lie exactly on the area's edges. They must count as inside, because the
    // edges are inclusive.
    OT_Prim quad = MakePolygon(0x3C, {{100, 100}, {1600, 0}, {1600, 1600}, {0, 1600}});
    quad.field_E_f32_flag = 0;
    const OT_Prim before = quad;

    OT_Prim* result = PSX_clip_polys_4FE710(&quad);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, &quad);
    // The input must come through untouched, so the clipper may not use the caller's record as its
    // working space.
    EXPECT_EQ(std::memcmp(&quad, &before, sizeof(OT_Prim)), 0);

    EXPECT_EQ(result->field_C_vert_count, 4);
    EXPECT_EQ(result->field_D_bClip, 0);
    EXPECT_EQ(result->field_8_r, 10);
    EXPECT_EQ(result->field_9_g, 20);
    EXPECT_EQ(result->field_A_b, 30);
    EXPECT_EQ(result->field_B_code, 0x3C);
    EXPECT_EQ(result->field_10_tpage, 0x1234);
    EXPECT_EQ(result->field_12_clut, 0x2345);
    for (s32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(std::memcmp(&result->field_14_verts[i], &quad.field_14_verts[i], sizeof(OT_Vert)), 0) << i;
    }

    EXPECT_EQ(PSX_clip_polys_4FE710(nullptr), nullptr);
}

TEST_F(PolygonClipTest, EdgesAndCornersCutThePolygon)
{
    // 10224 is 639 * 16 and 3824 is 239 * 16, the last pixel of a 640 by 240 picture.
    SetArea(0, 0, 10224, 3824);
    const struct
    {
        const char* name;
        OT_Prim polygon;
        // The order matters as well as the positions. A result starts with what the edge from the
        // last vertex to the first yields. In the first case that edge runs from (800, 1440) to
        // (-160, 800) and meets x = 0 a sixth of the way from the outside corner, at 800 + 640 / 6
        // = 906.67, truncated to 906. The next edge gives 800 - 640 / 6 = 693.33, so 693.
        std::vector<XY> expected;
    } cases[] = {
        {"triangle with a corner left of the area",
         MakePolygon(0x20, {{-160, 800}, {800, 160}, {800, 1440}}),
         {{0, 906}, {0, 693}, {800, 160}, {800, 1440}}},
        {"square over the top-left corner",
         MakePolygon(0x28, {{-160, -160}, {160, -160}, {160, 160}, {-160, 160}}),
         {{0, 0}, {160, 0}, {160, 160}, {0, 160}}},
        {"square over the bottom-right corner",
         MakePolygon(0x28, {{10000, 3600}, {10400, 3600}, {10400, 4000}, {10000, 4000}}),
         {{10000, 3824}, {10000, 3600}, {10224, 3600}, {10224, 3824}}},
        {"triangle poking out of the top",
         MakePolygon(0x20, {{1600, -320}, {3200, 320}, {0, 320}}),
         {{800, 0}, {2400, 0}, {3200, 320}, {0, 320}}},
        {"triangle across the right edge",
         MakePolygon(0x20, {{9984, 0}, {10464, 480}, {9984, 480}}),
         {{9984, 0}, {10224, 240}, {10224, 480}, {9984, 480}}},
    };
    for (const auto& c : cases)
    {
        // The clipper takes a pointer to non-const, so it is given a copy of the table entry.
        OT_Prim input = c.polygon;
        const OT_Prim* result = PSX_clip_polys_4FE710(&input);
        EXPECT_EQ(Positions(*result), c.expected) << c.name;
    }
}

// A diamond that reaches past all four edges keeps eight corners. Two crossings are found from a
// fraction of 0.6, which single precision holds a little too large: 320 becomes 319.99998 and
// truncates to 319.
TEST_F(PolygonClipTest, ADiamondOverTheWholeAreaBecomesAnOctagon)
{
    OT_Prim diamond = MakePolygon(0x20, {{800, -480}, {2080, 800}, {800, 2080}, {-480, 800}});
    const OT_Prim* result = PSX_clip_polys_4FE710(&diamond);
    const std::vector<XY> expected = {{0, 320},     {319, 0},     {1280, 0},    {1600, 319},
                                      {1600, 1280}, {1280, 1600}, {320, 1600},  {0, 1280}};
    EXPECT_EQ(Positions(*result), expected);

    // Clipping the result again, in its own record, changes nothing.
    OT_Prim* again = PSX_clip_polys_4FE710(const_cast<OT_Prim*>(result));
    EXPECT_EQ(Positions(*again), expected);
}

TEST_F(PolygonClipTest, PolygonsWhollyOutsideKeepNoVertex)
{
    // The first four polygons each lie past a single edge, and some come as close as one
    // sixteenth: y = -1 is already outside, and so is 1601, while 1600 would still be inside. The
    // long side of the fifth follows x + y = -640, so it meets x = 0 at y = -640 and y = 0 at x =
    // -640.
    const std::vector<OT_Prim> outside = {
        MakePolygon(0x20, {{-480, 0}, {-16, 800}, {-480, 1600}}),
        MakePolygon(0x20, {{0, -480}, {800, -1}, {1600, -480}}),
        MakePolygon(0x20, {{1601, 0}, {2000, 800}, {1601, 1600}}),
        MakePolygon(0x20, {{0, 1601}, {800, 2000}, {1600, 1601}}),
        // Past the top-left corner on the outside of both edges' crossings.
        MakePolygon(0x20, {{-800, 160}, {160, -800}, {-800, -800}}),
        MakePolygon(0x20, {}),
    };
    for (std::size_t i = 0; i < outside.size(); ++i)
    {
        OT_Prim input = outside[i];
        // A polygon that vanishes still yields a record, with a count of 0. Null is the answer to
        // a null input.
        EXPECT_EQ(PSX_clip_polys_4FE710(&input)->field_C_vert_count, 0) << "polygon " << i;
    }

    OT_Prim negative = MakePolygon(0x20, {{100, 100}, {200, 100}, {100, 200}});
    negative.field_C_vert_count = -3;
    EXPECT_EQ(PSX_clip_polys_4FE710(&negative)->field_C_vert_count, 0);
}

TEST_F(PolygonClipTest, CrossingsInterpolateTheKindsFields)
{
    // Crossings on the left edge, 1/6 of the way from the outside corner.
    const auto clip = [](u8 code, s8 f32Flag) {
        // The attributes set below divide evenly by six, so the expected values are exact. From 0
        // towards 1200 a sixth is 200, and from 960 down to 0 it leaves 800.
        OT_Prim triangle = MakePolygon(code, {{-160, 800}, {800, 160}, {800, 1440}});
        triangle.field_E_f32_flag = f32Flag;
        OT_Vert* v = triangle.field_14_verts;
        v[0].field_8_z0 = 0;
        v[1].field_8_z0 = 60;
        v[2].field_8_z0 = 120;
        v[0].field_14_u0 = 0;
        v[1].field_14_u0 = 96;
        v[2].field_14_u0 = 96;
        v[0].field_18_v0 = 60;
        v[1].field_18_v0 = 0;
        v[2].field_18_v0 = 0;
        v[0].field_10 = 0;
        v[1].field_10 = 600;
        v[2].field_10 = 1200;
        v[0].field_1C_r0 = 0;
        v[1].field_1C_r0 = 960;
        v[2].field_1C_r0 = 960;
        v[0].field_20_g0 = 960;
        v[1].field_20_g0 = 0;
        v[2].field_20_g0 = 0;
        v[0].field_24_b0 = 480;
        v[1].field_24_b0 = 480;
        v[2].field_24_b0 = 480;
        // Returned by value, so the first result stays intact when the clipper runs again.
        return *PSX_clip_polys_4FE710(&triangle);
    };

    const OT_Prim gouraud = clip(0x30, 0);
    ASSERT_EQ(gouraud.field_C_vert_count, 4);
    const OT_Vert& fromC = gouraud.field_14_verts[0]; // crossing between vertex 2 and vertex 0
    const OT_Vert& toB = gouraud.field_14_verts[1];   // crossing between vertex 0 and vertex 1
    // Depth runs from 0 to 120 on one edge and from 0 to 60 on the other, so the two crossings get
    // 20 and 10. The different values show which neighbour each crossing was taken from.
    EXPECT_EQ(fromC.field_8_z0, 20);
    EXPECT_EQ(toB.field_8_z0, 10);
    EXPECT_EQ(fromC.field_1C_r0, 160);
    EXPECT_EQ(toB.field_1C_r0, 160);
    EXPECT_EQ(fromC.field_20_g0, 800);
    EXPECT_EQ(toB.field_20_g0, 800);
    EXPECT_EQ(fromC.field_24_b0, 480);

    const OT_Prim textured = clip(0x24, 0);
    ASSERT_EQ(textured.field_C_vert_count, 4);
    EXPECT_EQ(textured.field_14_verts[0].field_14_u0, 16);
    EXPECT_EQ(textured.field_14_verts[1].field_14_u0, 16);
    EXPECT_EQ(textured.field_14_verts[0].field_18_v0, 50);
    EXPECT_EQ(textured.field_14_verts[1].field_18_v0, 50);
    EXPECT_EQ(textured.field_14_verts[0].field_8_z0, 20);
    // The copied corners keep every field.
    EXPECT_EQ(textured.field_14_verts[2].field_14_u0, 96);
    // Output vertex 3 is input vertex 2. Its field_10 survives although the f32 flag is 0, since a
    // vertex that is kept is copied whole.
    EXPECT_EQ(textured.field_14_verts[3].field_10, 1200);
}

TEST_F(PolygonClipTest, WideCoordinateFlagOfTexturedKindsIsLoggedAndInterpolated)
{
    const auto clip = [](u8 code) {
        OT_Prim triangle = MakePolygon(code, {{-160, 800}, {800, 160}, {800, 1440}});
        triangle.field_E_f32_flag = 1;
        triangle.field_14_verts[0].field_10 = 0;
        triangle.field_14_verts[1].field_10 = 600;
        triangle.field_14_verts[2].field_10 = 1200;
        return *PSX_clip_polys_4FE710(&triangle);
    };
    const std::string line = "PSX_clip_polys_impl [E] Never expected f32 flag to be set, bugs ahead";
    {
        // Each block has its own capture, so the line logged here cannot be found by the check in
        // the next block.
        Fixtures::LogCapture log;
        const OT_Prim result = clip(0x2C);
        EXPECT_EQ(result.field_E_f32_flag, 1);
        EXPECT_EQ(result.field_14_verts[0].field_10, 200);
        EXPECT_EQ(result.field_14_verts[1].field_10, 100);
        EXPECT_TRUE(log.Contains(line));
    }
    {
        Fixtures::LogCapture log;
        // Neither polygon may log: this one is cut but has an untextured code, and the next is
        // textured but lies inside, so no crossing is calculated.
        clip(0x20);
        OT_Prim inside = MakePolygon(0x2C, {{100, 100}, {200, 100}, {100, 200}});
        inside.field_E_f32_flag = 1;
        PSX_clip_polys_4FE710(&inside);
        EXPECT_FALSE(log.Contains("Never expected f32 flag"));
    }
}

TEST_F(PolygonClipTest, TooManyVerticesEndTheProgram)
{
    // Nine vertices at the start of a pass.
    ExpectFatal([] {
        OT_Prim polygon = MakePolygon(0x20, {{100, 100}, {200, 100}, {300, 100}, {400, 200}, {400, 300},
                                             {300, 400}, {200, 400}, {100, 300}, {90, 200}});
        PSX_clip_polys_4FE710(&polygon);
    });

    // A zig-zag across the left edge would make a tenth.
    ExpectFatal([] {
        // Left and right vertices alternate, so all eight sides, the closing one included, cross x
        // = 0. Eight crossings and four kept corners would make twelve vertices, and the program
        // has to stop at the tenth.
        OT_Prim polygon = MakePolygon(0x20, {{-100, 0}, {100, 100}, {-100, 200}, {100, 300}, {-100, 400},
                                             {100, 500}, {-100, 600}, {100, 700}});
        PSX_clip_polys_4FE710(&polygon);
    });

    // Eight make it through when they are all inside.
    OT_Prim eight = MakePolygon(0x20, {{100, 100}, {200, 100}, {300, 100}, {400, 200}, {400, 300}, {300, 400},
                                       {200, 400}, {100, 300}});
    EXPECT_EQ(PSX_clip_polys_4FE710(&eight)->field_C_vert_count, 8);
}

TEST_F(PolygonClipTest, VertexAccessorTakesNegativeIndicesAsZeroAndStopsAtNine)
{
    OT_Prim polygon = MakePolygon(0x20, {{1, 2}, {3, 4}});
    // The limit is the size of the array, not the polygon's vertex count: this polygon has two
    // vertices, yet index 8 is accepted.
    EXPECT_EQ(&PolygonVertex(polygon, -5), &polygon.field_14_verts[0]);
    EXPECT_EQ(&PolygonVertex(polygon, 1), &polygon.field_14_verts[1]);
    EXPECT_EQ(&PolygonVertex(polygon, 8), &polygon.field_14_verts[8]);
    ExpectFatal([] {
        OT_Prim other{};
        PolygonVertex(other, 9);
    });
}

} // namespace PolygonClipTests
