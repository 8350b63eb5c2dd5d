// What every benchmark takes from its command line, and the CPU clock of the calling thread.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace bench {

struct Options {
    bool paced = true;
    int channels = 99;
};

// "--unpaced" and "--channels N" with N from minChannels to maxChannels; nullopt after printing the usage.
inline std::optional<Options> parseOptions(int argc, char** argv, const char* program, int minChannels, int maxChannels) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unpaced") == 0) {
            options.paced = false;
        } else if (std::strcmp(argv[i], "--channels") == 0 && i + 1 < argc) {
            options.channels = std::atoi(argv[++i]);
            if (options.channels < minChannels || options.channels > maxChannels) options.channels = -1;
        } else {
            options.channels = -1;
        }
        if (options.channels < 0) {
            std::fprintf(stderr, "usage: %s [--unpaced] [--channels N]   (N from %d to %d)\n", program, minChannels,
                         maxChannels);
            return std::nullopt;
        }
    }
    return options;
}

inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace bench
