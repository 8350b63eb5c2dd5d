// Sleep behind a seam: real time in the programs, a counting fake in tests.
#pragma once

#include <functional>

namespace platform {

using SleepHandler = std::function<void(unsigned ms)>;

void Sleep(unsigned ms);
// Replaces the real sleep; an empty handler puts it back.
void setSleepHandler(SleepHandler handler);

} // namespace platform
