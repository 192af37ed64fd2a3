#pragma once

namespace tessaly {

struct Program;

// Reads sounds/mylng.cfg of the program folder: the edition flag, then the 141 interface texts and
// the block of keyboard texts after them.
void LoadLangText(Program& p);

}  // namespace tessaly
