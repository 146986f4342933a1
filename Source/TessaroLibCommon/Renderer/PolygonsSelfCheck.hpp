#pragma once

namespace MivoTest {

// Start-up check of the polygon conversion: a flat triangle and a textured quad converted into
// the internal polygon. Written with googletest assertions; the start-up code sets
// throw-on-failure, so a failure ends the program.
void PolygonsSelfCheck();

} // namespace MivoTest
