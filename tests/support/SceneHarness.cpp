#include "support/SceneHarness.h"

#include <fstream>

#include "platform/Zip.h"
#include "play/Framework.h"

namespace tessaly::test {

void SceneHarness::StartQuestions() {
    ScheduleStartSequence(p);
    while (p.SceneState != 2) Frame();
}

bool ExtractGamePack(const std::string& programFolder, int game, const std::string& folder) {
    auto zip = ZipArchive::Open(programFolder + "/pic/game" + std::to_string(game) + ".zip");
    if (!zip) return false;
    for (uint64_t i = 0; i < zip->EntryCount(); ++i) {
        auto entry = zip->Entry(i);
        std::string data;
        if (!entry || zip->Read(i, nullptr, 64u << 20, data) != ZipReadResult::Ok) return false;
        const std::string name = entry->RawName.substr(entry->RawName.find_last_of('/') + 1);
        std::ofstream(folder + "/" + name, std::ios::binary) << data;
    }
    return true;
}

}  // namespace tessaly::test
