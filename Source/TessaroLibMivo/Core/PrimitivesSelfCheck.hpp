#pragma once

namespace MivoTest {

// Start-up check of the texture-page and CLUT word packing. Written with googletest assertions;
// the start-up code sets throw-on-failure, so a failure ends the program.
void PrimitivesSelfCheck();

} // namespace MivoTest
