// Profile records, as the save files and the import command hold them, and what the title and the
// score book make of their numbers.
#include <vector>

#include "companions/ScoreBook.h"
#include "fuzz/FuzzSupport.h"
#include "play/Profiles.h"
#include "title/GameTitle.h"
#include "title/ProfileTransfer.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const std::string file = fuzz::FreshFolder() + "profile.data";
    fuzz::Write(file, fuzz::AsText(data, size));
    for (CodePage cp : {CodePage::Cp936, CodePage::Cp1252}) {
        std::optional<PlayerRecord> r = DecodePlayerRecord(bytes, cp);
        (void)ReadImportedProfile(file, cp);
        if (!r) continue;
        const std::vector<uint8_t> again = EncodePlayerRecord(*r, cp);
        if (!DecodePlayerRecord(again, cp)) fuzz::Broken("a record written does not read back");
        (void)ProfileScore(*r);
        (void)PlayerType(*r);
        fuzz::GameProcess game;
        (void)PlayerCardLine(game.p, *r);
        companion::Setting setting;
        (void)companion::DescribeProfile(setting, 0, r);
    }
    return 0;
}
