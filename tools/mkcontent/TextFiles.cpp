// sounds/mylng.cfg and main.ini.
#include <map>
#include <set>

#include "mkcontent/Generator.h"
#include "mkcontent/Title.h"

namespace tessaly::mkcontent {

namespace {

// Turns the tables under text/ into the language file and the ini file of one edition. The edition
// picks the text columns; each file is then gathered as a list of lines, encoded with the
// edition's code page and added to the bundle. The first failed check ends the work with a
// message, and an empty string means success. The language file is added before the game tables
// are read, so an error in those leaves it in the bundle.
constexpr int kLangEntries = 141;  // LangText 0..140
// The keyboard block after them: every entry of it must be written.
constexpr int kKeysFirst = 141, kKeysLast = 151;
constexpr int kGames = 21;         // games 0..20
constexpr int kCategories = 5;
constexpr int kMaxGamesPerCategory = 5;  // the title's list of a category shows five rows

}  // namespace

std::string MakeTextFiles(const Context& ctx, Bundle& out) {
    const bool zh = ctx.Ed.Id == Edition::Chinese;
    const int column = zh ? 2 : 1;

    auto lang = ReadTable(ctx.Path("text/lang.tsv"));
    if (!lang) return "cannot read text/lang.tsv";
    std::map<int, std::string> entries;
    std::string reserved;
    for (const auto& row : *lang) {
        if (row.size() < 3) return "text/lang.tsv: a line needs index and two texts: " + row[0];
        // This row may stand anywhere in the table, because gaps are filled only after the whole
        // table is read.
        if (row[0] == "reserved") {
            reserved = row[column];
            continue;
        }
        int i = std::stoi(row[0]);
        // The bound is the last keyboard entry, since both blocks share this table; a repeated
        // index is refused rather than overwritten.
        if (i < 0 || i > kKeysLast || entries.count(i)) return "text/lang.tsv: bad index " + row[0];
        entries[i] = row[column];
    }
    // The flag comes first, so entry i lands at lines[i + 1]: entry 0 at 1, entry 151 at 152.
    std::vector<std::string> lines{std::to_string(ctx.Ed.Flag)};
    for (int i = 0; i < kLangEntries; ++i) {
        auto it = entries.find(i);
        lines.push_back(EntryLabel(i) + (it != entries.end() ? it->second : reserved));
    }
    for (int i = kKeysFirst; i <= kKeysLast; ++i) {
        auto it = entries.find(i);
        if (it == entries.end()) return "text/lang.tsv: keyboard text " + std::to_string(i) + " is missing";
        lines.push_back(EntryLabel(i) + it->second);
    }
    Encoded mylng = EncodeLines(lines, ctx.Ed.Cp);
    if (!mylng.Error.empty()) return "mylng.cfg: " + mylng.Error;
    out.Add("sounds/mylng.cfg", mylng.Bytes);

    auto games = ReadTable(ctx.Path("text/games.tsv"));
    if (!games) return "cannot read text/games.tsv";
    if (games->size() != kGames) return "text/games.tsv must list games 0..20";
    std::vector<std::string> ini{"[MainSetting]"};
    auto settings = ReadTable(ctx.Path("text/main.tsv"));
    if (!settings) return "cannot read text/main.tsv";
    for (const auto& row : *settings) {
        if (row.size() != 2) return "text/main.tsv: key and value expected";
        ini.push_back(row[0] + "=" + row[1]);
    }
    // Everything up to the blank line must stay ahead of the next header to remain under
    // [MainSetting].
    ini.push_back("Ver=" + ctx.MainSettings.at("Ver"));
    for (const std::string& line : TitleMainSettingLines()) ini.push_back(line);
    ini.push_back("");
    ini.push_back("[GameTypeName]");
    int perCategory[kCategories] = {};
    const std::set<int> tileGames{0, 1, 3, 4, 5, 9, 14};
    for (int i = 0; i < kGames; ++i) {
        const auto& row = (*games)[i];
        if (row.size() != 7 || std::stoi(row[0]) != i)
            return "text/games.tsv: line of game " + std::to_string(i);
        int category = std::stoi(row[1]);
        int exempt = std::stoi(row[2]);
        if (category < 0 || category >= kCategories) return "text/games.tsv: category of game " + row[0];
        // Games in the set need 0 here and the others a non-zero value: game 1 with 0 passes, game
        // 2 with 0 is refused.
        if ((exempt == 0) != (tileGames.count(i) == 1))
            return "text/games.tsv: ThemeExempt of game " + row[0];
        ++perCategory[category];
        const std::string key = "A" + std::to_string(i);
        ini.push_back(key + "N=" + row[zh ? 4 : 3]);
        ini.push_back(key + "C=" + row[1]);
        ini.push_back(key + "P=" + row[zh ? 6 : 5]);
        ini.push_back(key + "I=" + row[2]);
    }
    // Counts are complete only after the loop. Five categories of five hold 25 games, so 21 leave
    // four free rows.
    for (int c = 0; c < kCategories; ++c) {
        if (perCategory[c] < 1 || perCategory[c] > kMaxGamesPerCategory) {
            return "text/games.tsv: category " + std::to_string(c) + " must hold 1 to 5 games";
        }
    }
    ini.push_back("");
    for (const std::string& line : TitleButtonSection()) ini.push_back(line);
    Encoded mainIni = EncodeLines(ini, ctx.Ed.Cp);
    if (!mainIni.Error.empty()) return "main.ini: " + mainIni.Error;
    out.Add("main.ini", mainIni.Bytes);
    return {};
}

}  // namespace tessaly::mkcontent
