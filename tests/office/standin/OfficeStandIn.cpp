// A program that stands in for an office, or for a process of its group, in tests of what the layer sees of
// them. "main-thread-ends": its main thread ends while another runs on. "listen": listens on the office's
// pipes (the one its --accept option names, and the other names given) where the office's pipe layer puts
// them, and never answers; it prints each path before it binds it, and "listening" once it listens on all.
// "listen-main-thread-ends": listens so, then its main thread ends.
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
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

// The pipe's name: an --accept option's, an argument that is no option, or empty.
std::string pipeName(std::string_view arg) {
    constexpr std::string_view accept = "--accept=pipe,name=";
    if (arg.starts_with(accept)) {
        arg.remove_prefix(accept.size());
        return std::string(arg.substr(0, arg.find(';')));
    }
    return arg.starts_with('-') ? std::string() : std::string(arg);
}

bool listenOn(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    return s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           ::listen(s, 5) == 0;
}

bool listenOnPipes(int argc, char** argv) {
    const std::string folder = ::access("/tmp", W_OK) == 0 ? "/tmp" : "/var/tmp";
    for (int i = 2; i < argc; ++i) {
        const std::string name = pipeName(argv[i]);
        if (name.empty()) continue;
        const std::string path = folder + "/OSL_PIPE_" + std::to_string(::getuid()) + "_" + name;
        std::printf("%s\n", path.c_str());
        std::fflush(stdout);
        if (!listenOn(path)) return false;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "main-thread-ends") return endMainThread();
    if (mode == "listen" || mode == "listen-main-thread-ends") {
        if (!listenOnPipes(argc, argv)) return 1;
        if (mode == "listen") waitForEver(nullptr);
        return endMainThread();
    }
    std::fprintf(stderr,
                 "usage: %s main-thread-ends | listen[-main-thread-ends] [office arguments] [pipe names]\n",
                 argv[0]);
    return 2;
}
