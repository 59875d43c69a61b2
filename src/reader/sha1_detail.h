// For tests: the SHA-1 block step uses the processor's SHA instructions when it
// has them; this switches to the portable step and back.
#pragma once

namespace kw::detail {
void SHA1UzyjInstrukcjiProcesora(bool tak) noexcept;
}
