#pragma once

namespace MivoTest {

// Start-up check of opening the debug text boxes. Written with googletest assertions, like the
// other start-up checks. It leaves four empty boxes open; the debug font's initialisation resets
// them.
void DebugFontSelfCheck();

} // namespace MivoTest
