#include "platform/EndSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace tessaly {

namespace {

// A signal handler can reach nothing but storage of the whole process: this flag is the only such
// variable of the program, and only the handler writes it.
volatile std::sig_atomic_t caughtSignal = 0;

void OnEndSignal(int number) {
    if (caughtSignal != 0) {
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    caughtSignal = number;
}

}  // namespace

void CatchEndSignals() {
    struct sigaction action {};
    action.sa_handler = &OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

int EndSignalCaught() {
    return caughtSignal;
}

}  // namespace tessaly
