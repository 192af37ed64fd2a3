// The companion programs of the title's "more" screen: one executable, started as scores, timer or notes.
#include "companions/Companion.h"

int main(int argc, char** argv) {
    return tessaly::companion::CompanionMain(argc, argv);
}
