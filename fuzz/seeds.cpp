// Lays out the seed corpora of the fuzz targets from built program folders: their own files where
// the program folder has them (INI files, text tables, pictures, cursors, game and stage packs),
// otherwise files the game's own writers make.
//   fuzz-seeds OUT PROGRAM_FOLDER...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/Program.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFiles.h"
#include "platform/Zip.h"
#include "play/Profiles.h"
#include "play/SeriesPlan.h"

using namespace tessaly;
namespace fs = std::filesystem;

namespace {

// Larger seeds only slow the mutations down.
constexpr size_t kMaxSeedBytes = 64u << 10;

// Numbers the seeds of each target from 0, so the third one for "ini" becomes OUT/ini/2. One
// object has to serve the whole run, or later program folders would overwrite earlier seeds.
class Corpora {
public:
    explicit Corpora(std::string out) : out_(std::move(out)) {}
    void Add(const std::string& target, std::string_view bytes) {
        if (bytes.size() > kMaxSeedBytes) return;
        const fs::path dir = fs::path(out_) / target;
        fs::create_directories(dir);
        const std::string name = std::to_string(count_[target]++);
        std::ofstream(dir / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string out_;
    std::map<std::string, int> count_;
};

// A file that can't be opened gives an empty string, not an error, so a program folder without one
// of the text files still yields a seed, an empty one.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry of an archive by its name, read with the password when it needs one.
std::map<std::string, std::string> Entries(const std::string& path, const std::string& password) {
    // An archive that doesn't open gives an empty map, and an entry that fails to read is left
    // out. When two entries share a name, the later one stays.
    std::map<std::string, std::string> out;
    std::unique_ptr<ZipArchive> zip = ZipArchive::Open(path);
    if (!zip) return out;
    for (uint64_t i = 0; i < zip->EntryCount(); ++i) {
        std::optional<ZipEntryInfo> e = zip->Entry(i);
        std::string data;
        if (e && zip->Read(i, e->Encrypted ? &password : nullptr, 16u << 20, data) == ZipReadResult::Ok)
            out[e->RawName] = std::move(data);
    }
    return out;
}

bool IsPicture(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".bmp" || ext == ".gif" || ext == ".jpg" || ext == ".BMP" || ext == ".GIF" || ext == ".JPG";
}

// The counterpart of SplitFiles: empty parts keep their break, so "a", "" and "b" split back into
// three files at the same places.
std::string Joined(const std::vector<std::string>& files) {
    std::string out;
    for (size_t i = 0; i < files.size(); ++i)
        out += (i ? std::string(fuzz::kFileBreak) : std::string()) + files[i];
    return out;
}

// The directory iterators here take no error code, so a root without pic or stages throws and ends
// the run.
void FromProgramFolder(Corpora& c, const fs::path& root) {
    const std::string mainIni = Slurp(root / "main.ini");
    c.Add("ini", mainIni);
    c.Add("langtext", Slurp(root / "sounds/mylng.cfg"));
    const std::string password =
        classIniFile((root / "main.ini").string()).GetIniKey("MainSetting", "ArchivePassword");

    // The smallest picture of each kind stands in for stage pictures too large to be seeds.
    std::map<std::string, std::string> smallest;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const fs::path& p = e.path();
        if (IsPicture(p)) {
            const std::string bytes = Slurp(p);
            c.Add("picture", bytes);
            std::string& small = smallest[p.extension().string()];
            // Kept by the extension as spelled: ".BMP" and ".bmp" are separate, and the stage
            // picture names below find only the lower-case ones. Empty means none seen yet.
            if (small.empty() || bytes.size() < small.size()) small = bytes;
        }
        if (p.extension() == ".cur") c.Add("cursor", Slurp(p));
    }

    for (const auto& e : fs::directory_iterator(root / "pic")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("game", 0) != 0 || e.path().extension() != ".zip") continue;
        c.Add("archive", Slurp(e.path()));
        for (const auto& [entry, data] : Entries(e.path().string(), password)) {
            if (IsPicture(entry)) c.Add("picture", data);
            for (size_t k = 0; k < fuzz::kGameFiles.size(); ++k) {
                const fuzz::GameFile& f = fuzz::kGameFiles[k];
                // Tries each level the target can pick. A name without "#" matches all three
                // times, so GameDate.cfg in game11.zip makes three seeds that differ in their
                // second byte; str.cfg is taken from any game pack, once, at level 0.
                for (int level = 0; level < (f.game < 0 ? 1 : 3); ++level) {
                    std::string wanted = f.name;
                    if (const size_t hash = wanted.find('#'); hash != std::string::npos)
                        wanted.replace(hash, 1, std::to_string(level));
                    const bool ours = f.game < 0 || name == "game" + std::to_string(f.game) + ".zip";
                    // The target takes these two bytes modulo 8 and 3, which leaves k and level
                    // unchanged. GD2.cfg in game10.zip gets 1 and 2.
                    if (ours && entry == wanted)
                        c.Add("game_files", std::string{char(k), char(level)} + data);
                }
            }
        }
    }

    const std::string stages = Slurp(root / "stages/stages.cfg");
    for (const auto& e : fs::directory_iterator(root / "stages")) {
        if (e.path().extension() != ".zip") continue;
        auto entries = Entries(e.path().string(), password);
        // Order counts, since a split hands the files out by place: the stage list, a small main
        // settings text, the stage's own settings, then five pictures.
        std::vector<std::string> parts = {stages, "[MainSetting]\r\n[StageIEn]\r\nStage100=False\r\n",
                                          entries["settings.ini"]};
        for (const char* name : {"main.bmp", "alpha.gif", "mb1.gif", "mb2.gif", "gameback.jpg"}) {
            // An absent picture becomes an empty string here and so still holds its place. One
            // over 16384 bytes gives way to the smallest of its extension, which helps the joined
            // seed stay within the 65536 bytes that Add accepts.
            std::string& bytes = entries[name];
            parts.push_back(bytes.size() <= 16384 ? bytes : smallest[fs::path(name).extension().string()]);
        }
        c.Add("stages", Joined(parts));
        if (entries.count("settings.ini")) c.Add("ini", entries["settings.ini"]);
    }
}

void Made(Corpora& c, const std::string& scratch) {
    // Settings as the game writes them.
    Program p;
    p.ProgramFolder = scratch;
    LoadSettings(p);
    p.AvatarUrl[1] = "https://example.org/avatar.gif";
    p.MusicVolume = 40;
    SaveSettings(p);
    c.Add("settings", Slurp(scratch + "Game_Settings.ini"));

    // Profiles of a new and of a seasoned player, in both code pages.
    PlayerRecord fresh;
    fresh.InUse = true;
    fresh.Name = "Mira";
    fresh.GameLevel.fill(-1);
    PlayerRecord seasoned = fresh;
    seasoned.Name = "\xE5\xB0\x8F\xE6\x98\x8E";  // two Chinese characters
    seasoned.SeriesCount = 12;
    seasoned.CategoryBest = {40, 55, 60, 80, 95};
    seasoned.GameLevel.fill(2);
    seasoned.GameLevel[99] = 31;
    seasoned.MaxLevel = 2;
    for (const PlayerRecord& r : {fresh, seasoned}) {
        // Two records in two code pages make four seeds. The Chinese name has no form in code page
        // 1252, so a name the page can't hold is covered too.
        for (CodePage cp : {CodePage::Cp936, CodePage::Cp1252}) {
            const std::vector<uint8_t> bytes = EncodePlayerRecord(r, cp);
            c.Add("profile", std::string(bytes.begin(), bytes.end()));
        }
    }

    // Command lines: the options, then plans of a practice game and of a series under way.
    c.Add("command_line",
          "--headless\n--virtual-clock\n--seed\n5\n--frames\n120\n--shot\n100:a.png\n00000000060000");
    // Adjacent literals join without a newline, so the target sees the plan as one argument of 8 +
    // 5 + 5 + 1 = 19 digits.
    c.Add("command_line",
          "--root\n/tmp/x\n--trace\nt.txt\n--launch-log\nl.txt\n00010100"
          "06000"
          "08000"
          "0");
    c.Add("command_line",
          "02020403"
          "01090"
          "06100"
          "09066"
          "12050"
          "0");
    c.Add("command_line", "--help");

    c.Add("input_script",
          "25 move 360 312\n25 down 1\n25 up 1\n35 text Mira\n45 key enter\n50 dbl\n60 key esc\n");

    // Archives with what packs hold and what they must not: an encrypted entry, folders, names
    // that try to leave the target folder.
    const std::string zip = scratch + "seed.zip";
    auto add = [&](auto fill) {
        auto w = ZipWriter::Create(zip);
        fill(*w);
        w->Close();
        c.Add("archive", Slurp(zip));
    };
    add([](ZipWriter& w) {
        w.AddFile("settings.ini", "[MainSetting]\r\nColumn=3\r\n");
        ZipAddOptions stored;
        stored.Compress = false;
        w.AddFile("str.cfg", "3\r\n00Name\r\n", stored);
    });
    add([](ZipWriter& w) {
        ZipAddOptions secret;
        // Matches the password the archive target sets, so that extraction can get past the
        // encryption.
        secret.Password = "fuzz-pw";
        w.AddFile("main.bmp", std::string(600, 'x'), secret);
        w.AddFile("b/c.txt", "inside", secret);
    });
    add([](ZipWriter& w) {
        w.AddDirectory("a/");
        w.AddFile("a/b/c.txt", "deep");
        // Taken literally under out/, this name lands beside pack.zip, where the archive target
        // looks for strays.
        w.AddFile("../escape.txt", "out");
        w.AddFile("/etc/absolute.txt", "out");
        ZipAddOptions raw;
        raw.Encoding = ZipNameEncoding::Raw;
        // C4 opens a two-byte UTF-8 character that E3 can't continue, so the name isn't valid
        // UTF-8 and goes in as raw bytes.
        w.AddFile("\xC4\xE3\xBA\xC3.txt", "code page name", raw);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz-seeds OUT PROGRAM_FOLDER...\n");
        return 2;
    }
    Corpora corpora(argv[1]);
    for (int i = 2; i < argc; ++i)
        FromProgramFolder(corpora, argv[i]);
    const std::string scratch = fuzz::FreshFolder();
    Made(corpora, scratch);
    // Comes last because FreshFolder makes its folder once per process: a later call would return
    // a path that is gone.
    fs::remove_all(scratch);
    return 0;
}
