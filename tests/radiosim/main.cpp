// radiosim: a simulated radio on a pseudo-terminal. Prints the terminal's path and answers until stopped.
#include "Radio.h"
#include "TunerRadio.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <pthread.h>

// Picks the simulated radio from the command line, prints its terminal's path and sleeps until a
// stop signal arrives. The signals are blocked before a radio is made, and the radio answers while
// main waits in sigwait. Returning from main runs the radio's destructor and gives exit status 0,
// while an unknown argument prints the usage and gives 2.
int main(int argc, char** argv) {
    radiosim::Radio::Options options;
    bool tuner = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--paced") == 0) {
            options.paced = true;
        } else if (std::strcmp(argv[i], "--tuner") == 0) {
            tuner = true;
        } else {
            std::cerr << "usage: radiosim [--paced] [--tuner]\n"
                         "  Prints the path of a pseudo-terminal with a simulated radio on it; start a program\n"
                         "  with COM1=<path> and choose COM1. --paced sends at the speed of a 1200 baud line.\n"
                         "  --tuner answers the tuning console instead of the channel programmer.\n"
                         "  Ctrl-C ends it.\n";
            return 2;
        }
    }
    // The radio's thread inherits the blocked signals, so they reach sigwait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    std::unique_ptr<radiosim::Radio> programmer;
    std::unique_ptr<radiosim::TunerRadio> console;
    if (tuner) console = std::make_unique<radiosim::TunerRadio>(options);
    else programmer = std::make_unique<radiosim::Radio>(options);
    // The flush matters when the output is a pipe: a program waiting for the path could otherwise
    // get nothing until the radio ends.
    std::cout << (tuner ? console->path() : programmer->path()) << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
