// The scripted input of --input: one event a line.
#include "app/RunOptions.h"
#include "fuzz/FuzzSupport.h"

using namespace tessaly;

// A script may be refused, but only with a reason: false with an empty error is a finding. The
// events read are not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::FreshFolder() + "input.txt";
    fuzz::Write(file, fuzz::AsText(data, size));
    std::vector<ScriptedEvent> events;
    std::string error;
    if (!LoadInputScript(file, events, error) && error.empty())
        fuzz::Broken("a refused script without a reason");
    return 0;
}
