// A program that starts one headless office, makes one call and ends it ("keep": leaves it running), for
// tests of what the office layer leaves behind once a program has ended.
#include "platform/office/OfficeProcess.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        auto office = platform::office::OfficeProcess::start(true);
        office->call([&] { office->desktop(); });
        std::printf("%s\n", qPrintable(office->profileDir()));
        if (argc < 2 || std::strcmp(argv[1], "keep") != 0) office->terminate();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
