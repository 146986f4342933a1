#pragma once

namespace MivoTest {

// Start-up checks of the flat edge set-up's slopes and of the fixed-point scale routine, in that
// order. Written with googletest assertions, like the other start-up checks.
void PolygonSpansSelfCheck();

} // namespace MivoTest
