#pragma once
// What a game's pack generator uses: the pack's files (str.cfg, pictures, binary data files),
// zipped into pic/game<N>.zip, and the explanation picture template.
//
// A game adds its pack in its own file, games/Game<N>.cpp, defining
//     std::string BuildGame<N>(GamePackContext& pack);
// which fills `pack.Pack` and returns an empty string (or what went wrong). The build finds the
// file by its name; nothing else needs to change.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mkcontent/Generator.h"
#include "mkcontent/Image.h"
#include "mkcontent/Zip.h"

// The diagram callback draws with cairo; the test binary needs no cairo headers for that.
typedef struct _cairo cairo_t;

namespace tessaly::mkcontent {

// A binary data file without a header: little-endian numbers of 1, 2 or 4 bytes and texts as a
// 16-bit byte count followed by the text in the edition's code page, one after another.
class DataFile {
public:
    explicit DataFile(CodePage cp) : cp_(cp) {}
    DataFile& I8(int v);
    DataFile& I16(int v);
    DataFile& I32(int32_t v);
    DataFile& Text(const std::string& utf8);  // sets Error when the code page cannot hold it
    const std::string& Bytes() const { return bytes_; }
    const std::string& Error() const { return error_; }

private:
    CodePage cp_;
    std::string bytes_;
    std::string error_;
};

class GamePack {
public:
    GamePack(int number, const EditionInfo& ed) : number_(number), ed_(ed) {}
    int Number() const { return number_; }
    const EditionInfo& Ed() const { return ed_; }

    // GameText(index) of str.cfg; GameText(1) is the game's name (the stage caption shows it).
    void SetText(int index, const std::string& utf8);
    // The str.cfg file: line 1 the index of the last text, then each text behind two label
    // characters, in the code page with CR LF. Error names a text the code page cannot hold.
    Encoded StrCfg() const;

    void AddFile(const std::string& name, std::string bytes);
    void AddBmp(const std::string& name, const Image& opaque);
    // One drawing with transparency as two files: its colours and its opacity mask (the games load
    // such pairs, for example bot0.bmp and bot1.bmp, into two surfaces).
    void AddPictureAndMask(const std::string& pictureName, const std::string& maskName, const Image& drawing);
    void AddTwoBand(const std::string& name, const Image& drawing);  // picture band over mask band
    void AddKeyed(const std::string& name, const Image& drawing, uint32_t backdrop);
    void AddGif(const std::string& name, const Image& img, bool keyTransparent = false);
    void AddData(const std::string& name, const DataFile& data);
    void SetExplain(const Image& explain) { AddBmp("Explain.bmp", explain); }

    // Entries in a fixed order (str.cfg first, then by name); Error() says what went wrong.
    std::vector<ZipEntry> Entries() const;
    std::string Zip() const { return BuildZip(Entries()); }
    const std::string& Error() const { return error_; }
    const std::map<std::string, std::string>& Files() const { return files_; }

private:
    int number_;
    EditionInfo ed_;
    std::map<int, std::string> texts_;
    std::map<std::string, std::string> files_;
    std::string error_;
};

// The explanation picture, 720 x 540: name, rule, diagram, and the footer kept free for the
// loading screen (the bar at y 515, the hint text that ends at x 708 with its top at y 494).
struct ExplainLayout {
    std::string Name;
    int Category = 0;  // outside 0..4: the teal ribbon and no category tag
    std::vector<std::string> Rule;  // two or three short sentences
    // Draws the small diagram of a question into the box (x, y, w, h) of the picture.
    std::function<void(cairo_t* cr, double x, double y, double w, double h)> Diagram;
};
inline constexpr int kExplainDiagramX = 404, kExplainDiagramY = 118, kExplainDiagramW = 284,
                     kExplainDiagramH = 300;
// The loading bar (y 515) and its sprites (y 508) live below; the hint text above (top 494, 15
// pixels high) keeps two rows clear of the band, whose Chinese glyphs fill their cell to its foot.
inline constexpr int kExplainFooterTop = 511;
Image DrawExplain(const ExplainLayout& layout, const EditionInfo& ed, const std::string& contentDir);

// What a game's builder gets: its pack, the edition, and its name and short description from
// content/text/games.tsv.
struct GamePackContext {
    const Context& Ctx;
    GamePack Pack;
    std::string Name;
    std::string Description;
    int Category = 0;
    Bundle& Out;  // for the contact sheet (Out.Show)
    bool Zh() const { return Ctx.Ed.Id == Edition::Chinese; }
};

struct GameBuilder {
    int Number;
    std::string (*Build)(GamePackContext& pack);
};

}  // namespace tessaly::mkcontent
