#include "app/Main.h"

#include <cstdio>
#include <cstring>

namespace tessaly {

int Main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tessaly %s\n", TESSALY_VERSION);
            return 0;
        }
    }
    return 0;
}

}  // namespace tessaly
