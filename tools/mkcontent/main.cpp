// mkcontent: writes a program folder's content for one edition.
//   mkcontent [--edition latin|chinese] --out DIR [--content DIR] [--contact-sheet FILE.png]
//             [--previews DIR] [--version V] [--installed-main-ini FILE] [--icons DIR]
#include <cstdio>
#include <cstring>
#include <string>

#include "mkcontent/Generator.h"

// Turns the command line into one Options value and hands it to Generate, which does the work and
// reports trouble as text, with an empty string for success. The exit status tells a script what
// went wrong: 2 for a command line that can't be used, 1 for a failed generation, 0 for success.
// Parsing stops at the first bad argument, so Generate never sees half-read options.
int main(int argc, char** argv) {
    using namespace tessaly::mkcontent;
    Options opt;
    opt.ContentDir = TESSALY_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moving i forward here makes the loop skip the value, so it is not read as an option
        // next. Call it once per option: a second call would take another argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "mkcontent: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--edition") {
            std::string e = value();
            if (e == "latin") {
                opt.Ed = Edition::Latin;
            } else if (e == "chinese") {
                opt.Ed = Edition::Chinese;
            } else {
                std::fprintf(stderr, "mkcontent: edition is latin or chinese, not %s\n", e.c_str());
                return 2;
            }
        } else if (a == "--out") {
            opt.OutDir = value();
        } else if (a == "--content") {
            opt.ContentDir = value();
        } else if (a == "--contact-sheet") {
            opt.ContactSheet = value();
        } else if (a == "--previews") {
            opt.PreviewDir = value();
        } else if (a == "--version") {
            opt.Version = value();
        } else if (a == "--installed-main-ini") {
            opt.InstalledMainIni = value();
        } else if (a == "--icons") {
            opt.IconDir = value();
        } else {
            std::fprintf(stderr,
                         "usage: mkcontent [--edition latin|chinese] --out DIR [--content DIR] "
                         "[--contact-sheet FILE.png] [--previews DIR] [--version V]\n"
                         "                [--installed-main-ini FILE] [--icons DIR]\n");
            return 2;
        }
    }
    // Checked after the loop because options come in any order. An empty value given to --out ends
    // here too.
    if (opt.OutDir.empty()) {
        std::fprintf(stderr, "mkcontent: --out DIR is required\n");
        return 2;
    }
    std::string err = Generate(opt);
    if (!err.empty()) {
        std::fprintf(stderr, "mkcontent: %s\n", err.c_str());
        return 1;
    }
    return 0;
}
