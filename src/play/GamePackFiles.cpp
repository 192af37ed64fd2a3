/*
 * Maps a game number to the list of file names its pack may contribute. LoadGamePack hands the
 * list to the unzipper as its filter, so a file a scene opens has to be named here or it will not
 * be unpacked. The list starts with the two names common to the known games, and the switch adds
 * the rest.
 */
#include "play/GamePackFiles.h"

namespace tessaly {

namespace {

// name0 .. name(n-1) with the extension.
void Numbered(std::vector<std::string>& out, const std::string& name, int n, const std::string& extension) {
    // Counting starts at 0, so n is the number of files and not the last index: "GD" with 3 gives
    // GD0.cfg, GD1.cfg and GD2.cfg.
    for (int i = 0; i < n; ++i)
        out.push_back(name + std::to_string(i) + extension);
}

}  // namespace

std::vector<std::string> GamePackFiles(int game, int editionFlag) {
    std::vector<std::string> f = {"str.cfg", "Explain.bmp"};
    auto add = [&](std::initializer_list<const char*> names) {
        f.insert(f.end(), names.begin(), names.end());
    };
    // Games 0 to 16 use this pair; 17 to 20 and 99 go without it.
    auto addBoard = [&] { add({"bot0.bmp", "bot1.bmp"}); };
    switch (game) {
        case 0:
        case 1:
        case 3:
        case 4:
            addBoard();
            break;
        case 2:
            addBoard();
            add({"fk0.bmp", "fk1.bmp", "fk2.bmp", "room0.bmp", "room1.bmp", "wall0.bmp", "wall1.bmp"});
            break;
        case 5:
            addBoard();
            add({"cd0.bmp", "cd1.bmp"});
            break;
        case 9:
            addBoard();
            add({"dot0.bmp", "dot1.bmp"});
            break;
        case 6:
        case 8:
            addBoard();
            add({"graw.bmp"});
            break;
        case 7:
            addBoard();
            add({"boy0.bmp", "boy1.bmp", "girl0.bmp", "girl1.bmp", "girl2.bmp", "line.bmp"});
            break;
        case 10:
            addBoard();
            // The one place where the edition changes the list: the data files have other names,
            // and the other edition needs extra pictures.
            if (editionFlag == 0) {
                Numbered(f, "GD", 3, ".cfg");
            } else {
                Numbered(f, "GameDate", 3, ".cfg");
                add({"jt.bmp"});
                Numbered(f, "num", 3, ".bmp");
            }
            break;
        case 11:
            addBoard();
            add({"GameDate.cfg", "num.bmp"});
            break;
        case 12:
            addBoard();
            add({"GameDate.cfg", "m0.bmp", "m1.bmp"});
            break;
        case 13:
            addBoard();
            add({"font.bmp", "m0.bmp", "m1.bmp"});
            break;
        case 14:
            addBoard();
            add({"GameDate.cfg", "bk.bmp", "tp0.bmp", "tp1.bmp"});
            break;
        case 15:
            addBoard();
            add({"0.ogg", "1.ogg", "bob.bmp", "bz.bmp", "pao0.bmp", "pao1.bmp", "plane0.bmp", "plane1.bmp",
                 "sp0.bmp", "sp1.bmp"});
            break;
        case 16:
            addBoard();
            add({"GameDate.cfg", "bk.bmp", "bd0.bmp", "bd1.bmp", "txt0.bmp", "txt1.bmp"});
            break;
        case 17:
            // With an empty name the files are bare numbers, 0.bmp to 18.bmp, and the sounds below
            // run the same way.
            Numbered(f, "", 19, ".bmp");
            Numbered(f, "", 19, ".ogg");
            Numbered(f, "txt", 4, ".bmp");
            add({"GameDate.cfg", "note.bmp"});
            break;
        case 18:
            add({"border.bmp", "pic0.bmp", "pic1.bmp", "txt0.bmp", "txt1.bmp"});
            break;
        case 19:
            // Each name gets three pictures, such as square0.bmp to square2.bmp, twelve in all.
            for (const char* name : {"square", "dissquare", "bigsquare", "bigdissquare"})
                Numbered(f, name, 3, ".bmp");
            add({"border.bmp", "r20.bmp", "r21.bmp", "txt0.bmp", "txt1.bmp"});
            break;
        case 20:
            add({"clock0.bmp", "clock1.bmp", "hh.bmp", "mh.bmp", "lcdbk0.bmp", "lcdbk1.bmp", "num.bmp",
                 "txt0.bmp", "txt1.bmp"});
            break;
        case 99:
            add({"ageback.bmp", "agecol.bmp", "agenum.bmp", "char0.bmp", "char1.bmp", "tit0.bmp", "tit1.bmp",
                 "txt0.bmp", "txt1.bmp"});
            break;
        default:
            // An unknown number drops even the two common names, so that the caller can tell it
            // from a game with few files.
            return {};
    }
    return f;
}

}  // namespace tessaly
