// A program that stands in for an office, or for a process of its group, in tests of what the layer sees of
// them. "main-thread-ends": its main thread ends while another runs on.
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string_view>
#include <unistd.h>

namespace {

[[noreturn]] void* waitForEver(void*) {
    for (;;)
        ::pause();
}

int endMainThread() {
    pthread_t other;
    if (::pthread_create(&other, nullptr, waitForEver, nullptr) != 0) return 1;
    ::pthread_exit(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "main-thread-ends") return endMainThread();
    std::fprintf(stderr, "usage: %s main-thread-ends\n", argv[0]);
    return 2;
}
