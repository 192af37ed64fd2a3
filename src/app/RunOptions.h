#pragma once
// The command line: run-mode options first, then the series plan.
#include <string>
#include <vector>

#include "core/Program.h"

namespace tessaly {

enum class StartAction { Run, Help, Version, Error };

struct ParsedCommandLine {
    StartAction action = StartAction::Run;
    RunOptions options;
    std::string seriesPlan;
    std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

// Scripted input, one event a line: FRAME move X Y | down B | up B | dbl | key NAME | text TEXT.
struct ScriptedEvent {
    int frame = 0;
    enum class Kind { Move, Down, Up, Dbl, Key, Text } kind = Kind::Move;
    int x = 0, y = 0, button = 0, key = 0, modifiers = 0;
    std::string text;
};

// A key of the script by its name: enter, esc, space, backspace, tab, left, right, up, down, f11,
// a digit 0..9 or a letter a..z, after any of the prefixes shift+, ctrl+ and alt+. False for
// anything else.
bool KeyFromName(const std::string& name, int& key, int& modifiers);

// False with a message naming the bad line when the file cannot be read or a line is malformed.
bool LoadInputScript(const std::string& path, std::vector<ScriptedEvent>& events, std::string& error);

}  // namespace tessaly
