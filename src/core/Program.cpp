/*
 * Gives a new Program a working clock and shell, mixes clock readings into its random generator,
 * and writes the trace one line per event.
 */
#include "core/Program.h"

namespace tessaly {

Program::Program() : ownClock_(std::make_unique<VirtualClock>()) {
    clock = ownClock_.get();
    shell = &defaultShell_;
}

Program::~Program() = default;

void Program::Randomize() {
    uint64_t reading = static_cast<uint64_t>(clock->Counter());
    // The tick fills the upper 32 bits, which a small counter reading leaves zero.
    rng.Randomize(reading ^ (static_cast<uint64_t>(clock->TickMs()) << 32));
}

bool Trace::Open(const std::string& path) {
    // Reopening releases the earlier file first; a failed open leaves tracing off.
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    return file_ != nullptr;
}

void Trace::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::Flush() {
    if (file_) std::fflush(file_);
}

void Trace::Line(int frame, std::string_view word, std::string_view details) {
    if (!file_) return;
    // A string_view need not end in NUL, so the precision bounds the read.
    std::fprintf(file_, "%d %.*s", frame, static_cast<int>(word.size()), word.data());
    if (!details.empty()) std::fprintf(file_, " %.*s", static_cast<int>(details.size()), details.data());
    std::fputc('\n', file_);
    // Bots and benchmarks read the trace while the program runs: a line is there once it happened.
    std::fflush(file_);
}

}  // namespace tessaly
