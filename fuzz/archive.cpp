// Archives as packs bring them, with the archive password: listed, tested, and extracted flat and
// with their folders. Whatever the damage, nothing is written outside the target folder.
#include <filesystem>

#include "config/Unzip.h"
#include "fuzz/FuzzSupport.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string& root = fuzz::FreshFolder();
    fuzz::Write(root + "pack.zip", fuzz::AsText(data, size));
    fuzz::GameProcess game;
    game.p.EditionFlag = data != nullptr && size > 0 && data[0] % 2 == 0 ? 0 : 1;
    game.p.ArchivePassword = "fuzz-pw";
    CGUnzipFiles unzip(game.p);
    unzip.ExtractList(1);
    unzip.Unzip(root + "pack.zip", root + "out/");
    unzip.ExtractList(0);
    unzip.TestZip(true);
    unzip.Unzip();
    unzip.TestZip(false);
    for (bool folders : {false, true}) {
        unzip.HonorDirectories(folders);
        unzip.Unzip();
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != "pack.zip" && name != "out") fuzz::Broken("a file outside the target folder");
    }
    for (auto it = fs::recursive_directory_iterator(root + "out", ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink()) fuzz::Broken("a link in the target folder");
    }
    return 0;
}
