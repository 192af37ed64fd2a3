#pragma once
// The generator: builds every file of a program folder's content for one edition.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "mkcontent/Image.h"
#include "mkcontent/Text.h"

namespace tessaly::mkcontent {

struct Options {
    Edition Ed = Edition::Latin;
    std::string OutDir;
    std::string ContentDir;
    std::string ContactSheet;  // PNG path, empty for none
    std::string PreviewDir;    // every contact-sheet picture as its own PNG, for a look at real size
    // main.ini [MainSetting] Ver: the build's one version.
    std::string Version = TESSALY_VERSION;
    // Also write the main.ini of an installed copy here (the same with Installed=1), when not empty.
    std::string InstalledMainIni;
    // Also write the icon theme's pictures here (tessaly-<size>.png, tessaly.svg), when not empty.
    std::string IconDir;
};

// A picture for the contact sheet: what the player sees (transparency already applied or shown
// over a checkerboard), with its file name.
struct SheetItem {
    std::string Group;
    std::string Label;
    Image Preview;
};

// Everything one run makes, keyed by path relative to the program folder. Parts of the generator
// run on several threads, so adding is locked.
class Bundle {
public:
    void Add(const std::string& relPath, std::string bytes);
    void Show(const std::string& group, const std::string& label, Image preview);
    const std::map<std::string, std::string>& Files() const { return files_; }
    const std::vector<SheetItem>& Sheet() const { return sheet_; }
    void SortSheet();

private:
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<SheetItem> sheet_;
};

// What the parts of the generator share: the edition, the content folder and the settings read from
// it.
struct Context {
    EditionInfo Ed;
    std::string ContentDir;
    std::map<std::string, std::string> MainSettings;  // [MainSetting] of main.ini, as in content/, and Ver
    std::string Path(const std::string& rel) const { return ContentDir + "/" + rel; }
};

// Each part adds its files; an empty result means success, otherwise it says what is wrong.
std::string MakeTextFiles(const Context& ctx, Bundle& out);
std::string MakeInterfacePictures(const Context& ctx, Bundle& out);
std::string MakeCursors(const Context& ctx, Bundle& out);
std::string MakeSounds(const Context& ctx, Bundle& out);
std::string MakeStages(const Context& ctx, Bundle& out);
std::string MakeGamePacks(const Context& ctx, Bundle& out);
std::string MakeAvatarPages(const Context& ctx, Bundle& out);

// The main.ini of an installed copy: the program folder's with [MainSetting] Installed=1, which
// sends the player's data to the player's own data folder.
std::string InstalledMainIni(const std::string& mainIni);

// Builds everything in memory; nothing is written.
std::string BuildAll(const Options& opt, Bundle& out);
// Builds and writes the files into opt.OutDir (and the contact sheet), leaving every other file of
// the folder alone except stage archives that are no longer made.
std::string Generate(const Options& opt);

}  // namespace tessaly::mkcontent
