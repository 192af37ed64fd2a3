// The command line, one argument a line: the run options, then the series plan a process hands the
// next one, decoded into the process state and encoded again.
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "fuzz/FuzzSupport.h"
#include "play/SeriesPlan.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = {"tessaly"};
    std::string_view rest = fuzz::AsText(data, size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        args.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const ParsedCommandLine parsed = ParseCommandLine(args);
    fuzz::GameProcess game;
    for (int g = 0; g <= 20; ++g)
        game.p.GameTable[g].Category = g % 5;
    for (PlayerRecord& r : game.p.PlayerRecords)
        r.InUse = true;
    DecodeSeriesPlan(game.p, parsed.seriesPlan);
    (void)EncodeSeriesPlan(game.p);
    if (!args.empty()) DecodeSeriesPlan(game.p, args.back());
    return 0;
}
