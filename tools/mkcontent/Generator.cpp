/*
 * Runs a whole build in two stages: everything is first made in memory, then written out. BuildAll
 * reads the settings into a shared context and runs the parts, two of them on their own threads,
 * all adding to one locked Bundle. Generate writes that bundle file by file, clears out stale
 * archives, and then makes the optional extras whose paths were given. Errors travel as strings,
 * empty for success, and a failed build returns before anything on disk is touched.
 */
#include "mkcontent/Generator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>

#include "mkcontent/ContactSheet.h"
#include "mkcontent/Formats.h"
#include "mkcontent/Icon.h"

namespace tessaly::mkcontent {

namespace fs = std::filesystem;

// A second file under the same path replaces the first. The lock covers adding only: Files() and
// Sheet() hand out plain references, to be read once the worker threads are done.
void Bundle::Add(const std::string& relPath, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[relPath] = std::move(bytes);
}

void Bundle::Show(const std::string& group, const std::string& label, Image preview) {
    std::lock_guard lock(mutex_);
    sheet_.push_back({group, label, std::move(preview)});
}

// Threads add pictures in a varying order, so sorting by group and then label gives the sheet a
// steady one. It takes no lock and must run after the workers have finished.
void Bundle::SortSheet() {
    std::stable_sort(sheet_.begin(), sheet_.end(), [](const SheetItem& a, const SheetItem& b) {
        return a.Group != b.Group ? a.Group < b.Group : a.Label < b.Label;
    });
}

std::string BuildAll(const Options& opt, Bundle& out) {
    // The worker threads below hold this by reference, so it must be completely filled in before
    // they start and stay unchanged while they run.
    Context ctx{Info(opt.Ed), opt.ContentDir, {}};
    auto settings = ReadTable(ctx.Path("text/main.tsv"));
    if (!settings) return "cannot read " + ctx.Path("text/main.tsv");
    for (const auto& row : *settings) {
        // Rows without exactly two columns are passed over; a repeated key keeps its last value.
        if (row.size() == 2) ctx.MainSettings[row[0]] = row[1];
    }
    // Indexing creates a missing key with an empty value, so an absent row and an empty one are
    // both caught here.
    if (ctx.MainSettings["ArchivePassword"].empty()) return "text/main.tsv: ArchivePassword is missing";
    if (ctx.MainSettings.count("Ver"))
        return "text/main.tsv: Ver comes from the build's version, not from here";
    if (opt.Version.empty()) return "no version given";
    ctx.MainSettings["Ver"] = opt.Version;

    // Sounds and stage packs (music) are the slow parts: they run beside the pictures.
    auto sounds = std::async(std::launch::async, [&] { return MakeSounds(ctx, out); });
    auto stages = std::async(std::launch::async, [&] { return MakeStages(ctx, out); });
    // The first failure skips the remaining steps of this chain, while the two threads still run
    // to their end.
    std::string err = MakeTextFiles(ctx, out);
    if (err.empty()) err = MakeInterfacePictures(ctx, out);
    if (err.empty()) err = MakeCursors(ctx, out);
    if (err.empty()) err = MakeGamePacks(ctx, out);
    if (err.empty()) err = MakeAvatarPages(ctx, out);
    if (err.empty()) err = MakeIcon(ctx, out);
    // Both results are waited for even after an error, since the threads use `ctx` and `out`.
    // Errors from this thread are reported first, then sounds, then stages.
    std::string soundErr = sounds.get();
    std::string stageErr = stages.get();
    if (err.empty()) err = soundErr;
    if (err.empty()) err = stageErr;
    out.SortSheet();
    return err;
}

namespace {

// Writes beside the target and renames over it, so a reader never meets a half-written file under
// the final name. Missing parent folders are created; if that fails, opening the stream fails and
// returns false.
bool WriteFileAtomically(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) return false;
    }
    // The stream was closed by the end of the block above, which must happen before the rename:
    // Windows refuses to move a file that is open for writing.
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

std::string InstalledMainIni(const std::string& mainIni) {
    // Section names are ASCII, so the line goes in the same way in either code page.
    const std::string section = "[MainSetting]\r\n";
    const size_t at = mainIni.find(section);
    // Without the section a new one is put in front. Otherwise the line goes directly behind the
    // header, so it belongs to that section whatever follows.
    if (at == std::string::npos) return section + "Installed=1\r\n" + mainIni;
    std::string out = mainIni;
    out.insert(at + section.size(), "Installed=1\r\n");
    return out;
}

std::string Generate(const Options& opt) {
    Bundle bundle;
    std::string err = BuildAll(opt, bundle);
    if (!err.empty()) return err;
    const fs::path root(opt.OutDir);
    // Stops at the first file that can't be written; those written before it stay in place.
    for (const auto& [rel, bytes] : bundle.Files()) {
        if (!WriteFileAtomically(root / rel, bytes)) return "cannot write " + (root / rel).string();
    }
    // An archive left from an earlier run would still be found: a stage pack would join the random
    // choice as an unlisted pack, a game pack would outlive its game. Only those archives go.
    std::error_code ec;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (const char* folder : {"stages", "pic"}) {
        // With the error code given, a folder that doesn't exist yields an empty range and not an
        // exception.
        for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string(), low = lower(name);
            const bool archive = low.size() > 4 && low.ends_with(".zip");
            // In `stages` any zip qualifies; in `pic` only "game", digits and ".zip". The fixed
            // parts take 8 characters, so a length above 8 means at least one in between:
            // game12.zip qualifies, gamepad.zip doesn't.
            const bool ours =
                std::string(folder) == "stages" ||
                (low.starts_with("game") && low.size() > 8 &&
                 std::all_of(low.begin() + 4, low.end() - 4, [](char c) { return std::isdigit(c); }));
            if (archive && ours && !bundle.Files().count(std::string(folder) + "/" + name))
                fs::remove(entry.path(), ec);
        }
    }
    if (!opt.InstalledMainIni.empty() &&
        !WriteFileAtomically(opt.InstalledMainIni, InstalledMainIni(bundle.Files().at("main.ini")))) {
        return "cannot write " + opt.InstalledMainIni;
    }
    if (!opt.IconDir.empty()) {
        err = WriteThemeIcons(opt.ContentDir, opt.IconDir);
        if (!err.empty()) return err;
    }
    if (!opt.PreviewDir.empty()) {
        fs::create_directories(opt.PreviewDir, ec);
        int i = 0;
        for (const SheetItem& it : bundle.Sheet()) {
            // The running number keeps names unique and in sheet order. The label is cut at its
            // first space, so "icon.bmp (window icon)" at position 7 becomes 7-icon.bmp.png.
            std::string name = std::to_string(i++) + "-" + it.Label.substr(0, it.Label.find(' ')) + ".png";
            SavePng(it.Preview, (fs::path(opt.PreviewDir) / name).string());
        }
    }
    if (!opt.ContactSheet.empty()) {
        err = WriteContactSheet(bundle, Info(opt.Ed), opt.ContactSheet);
        if (!err.empty()) return err;
    }
    return {};
}

}  // namespace tessaly::mkcontent
