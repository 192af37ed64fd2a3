#include "play/KeyHints.h"

namespace tessaly {

namespace {

// The block of keyboard texts in the text table, after the interface's own 0..140.
enum KeysText {
    kFourChoices = 141,  // 1 to 4, or arrows and Enter
    kPictures = 142,     // 1 to 9 among pictures
    kPair = 143,         // two pictures, Backspace lets go
    kTwoTrays = 144,     // 1 or 2
    kTiles = 145,        // tiles uncovered in order
    kMusicKeys = 146,    // the keys pressed in order
    kLetters = 147,      // the misspelt word: type the letter
    kCharacters = 148,   // the four-character word: 1 to 4, Backspace takes back
    kGun = 149,          // Left and Right aim, Enter fires
    kDiscs = 150,        // the age test's discs
};

}  // namespace

int GameKeysText(int game, int editionFlag) {
    switch (game) {
        case 0:
            return kPair;
        case 1:
        case 3:
        case 9:
        case 14:
            return kPictures;
        case 2:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 13:
        case 16:
        case 18:
        case 19:
        case 20:
            return kFourChoices;
        case 10:
            return editionFlag != 0 ? kLetters : kCharacters;
        case 11:
            return kTiles;
        case 12:
            return kTwoTrays;
        case 15:
            return kGun;
        case 17:
            return kMusicKeys;
        case 99:
            return kDiscs;
        default:
            return -1;
    }
}

}  // namespace tessaly
