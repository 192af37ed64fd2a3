/*
 * Turns the program's argument strings into a ParsedCommandLine and a script file into a list of
 * events ordered by frame. Both parsers stop at the first error and hand back a one-line message
 * for the caller to show; nothing is printed or thrown here on purpose. Script lines with a key
 * pass through KeyFromName, while numeric options go through the strict ToInt. Apart from the
 * constant key table the functions share no state, so they can be called in any order.
 */
#include "app/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/TextFile.h"
#include "platform/Window.h"

namespace tessaly {

namespace {

// Succeeds only if the whole string is one decimal number in range: "12x", " 12", "+12" and "" all
// fail, while "-5" passes. On a failed conversion from_chars leaves out unchanged, but "12x" still
// stores 12, so callers must test the result first.
bool ToInt(const std::string& s, long long& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

// Matching is case-sensitive. On false, key is 0 but modifiers may already hold the bits of the
// prefixes that were stripped.
bool KeyFromName(const std::string& name, int& key, int& modifiers) {
    std::string rest = name;
    modifiers = 0;
    // Repeats until a full pass strips nothing, so prefixes work in any order. With "ctrl+shift+a"
    // the first pass tests shift+ too early and removes only ctrl+; the second removes shift+ and
    // leaves "a".
    for (bool prefix = true; prefix;) {
        prefix = false;
        for (auto [text, bit] : {std::pair{"shift+", keycode::kShift}, std::pair{"ctrl+", keycode::kCtrl},
                                 std::pair{"alt+", keycode::kAlt}}) {
            if (rest.rfind(text, 0) == 0) {
                rest.erase(0, std::string_view(text).size());
                modifiers |= bit;
                prefix = true;
            }
        }
    }
    static const std::pair<const char*, int> kNamed[] = {
        {"enter", keycode::kEnter}, {"esc", keycode::kEsc},
        {"space", keycode::kSpace}, {"backspace", keycode::kBackspace},
        {"tab", keycode::kTab},     {"left", keycode::kLeft},
        {"right", keycode::kRight}, {"up", keycode::kUp},
        {"down", keycode::kDown},   {"f11", keycode::kF11},
    };
    // Zero stands for "no match", so a key added to the table must have a nonzero code. A bare
    // "shift+" leaves an empty rest and ends here as false.
    key = 0;
    for (auto [text, code] : kNamed) {
        if (rest == text) key = code;
    }
    if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') key = rest[0];
    // Letters are offsets from kLetterA, so "c" gives kLetterA + 2; a digit's code is its own
    // character.
    if (rest.size() == 1 && rest[0] >= 'a' && rest[0] <= 'z') key = rest[0] - 'a' + keycode::kLetterA;
    return key != 0;
}

// This text is kept apart from the comparisons in ParseCommandLine, so a new option has to be
// added in both places.
std::string HelpText() {
    return "Usage: tessaly [OPTIONS] [SERIES-PLAN]\n"
           "\n"
           "Tessaly, a brain-training game. Without a series plan the title screen starts.\n"
           "\n"
           "Options:\n"
           "  --root DIR            program folder (default: the executable's folder)\n"
           "  --headless            no window and no audio device\n"
           "  --virtual-clock       time advances exactly 50 ms per frame; the loop does not sleep\n"
           "  --seed N              fixed random seed\n"
           "  --frames N            after N frames end as a normal exit does (profiles and settings saved)\n"
           "  --input FILE          scripted input, one event a line:\n"
           "                          FRAME move X Y | FRAME down B | FRAME up B | FRAME dbl |\n"
           "                          FRAME key NAME | FRAME text TEXT\n"
           "                        (NAME: enter, esc, space, backspace, tab, left, right, up,\n"
           "                        down, f11, 0..9 or a..z, after shift+, ctrl+ or alt+)\n"
           "                        (B: 1 left, 2 right; X, Y in window pixels; events of frame F\n"
           "                        arrive before frame F is composed)\n"
           "  --shot FRAME:FILE.png write the picture composed in that frame as a PNG (repeatable)\n"
           "  --trace FILE          one line per notable event: FRAME WORD DETAILS\n"
           "  --launch-log FILE     do not start the next process; append its command line to FILE\n"
           "  --help                this text\n"
           "  --version             the program's version\n"
           "\n"
           "SERIES-PLAN is the fixed-width plan one game process hands to the next, for example\n"
           "0001010006000080002 (player slot 0, level 1, games 6 and 8, window state 2).\n";
}

// Options are read left to right up to the first argument that does not start with two dashes.
// Help and version return at once, so later arguments go unchecked, but an error before them wins.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    // Returns a copy of out, so options read before the error are still filled in; callers have to
    // look at action first.
    auto fail = [&](const std::string& message) {
        out.action = StartAction::Error;
        out.error = message;
        return out;
    };
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value, so the loop does not see it as an option. The next argument
        // is taken whatever it looks like: "--root --headless" makes "--headless" the folder.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            out.action = StartAction::Help;
            return out;
        } else if (a == "--version") {
            out.action = StartAction::Version;
            return out;
        } else if (a == "--headless") {
            out.options.Headless = true;
        } else if (a == "--virtual-clock") {
            out.options.VirtualClockOn = true;
        } else if (a == "--root") {
            if (!value(v)) return fail("--root needs a folder");
            out.options.Root = v;
        } else if (a == "--seed") {
            if (!value(v) || !ToInt(v, n)) return fail("--seed needs a number");
            out.options.SeedGiven = true;
            // A negative seed is accepted and wraps modulo 2^64, so -1 becomes the largest
            // uint64_t.
            out.options.Seed = static_cast<uint64_t>(n);
        } else if (a == "--frames") {
            // The range test runs on the long long, before the cast, so the value fits an int.
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 100000000) return fail("--frames needs a number of frames");
            out.options.Frames = static_cast<int>(n);
        } else if (a == "--input") {
            if (!value(v)) return fail("--input needs a file");
            out.options.InputFile = v;
        } else if (a == "--shot") {
            if (!value(v)) return fail("--shot needs FRAME:FILE.png");
            // Splits at the first colon, so the file name may contain more: "12:C:/a.png" gives
            // frame 12 and "C:/a.png". An empty frame or an empty name is refused below.
            size_t colon = v.find(':');
            if (colon == std::string::npos || !ToInt(v.substr(0, colon), n) || colon + 1 >= v.size()) {
                return fail("--shot needs FRAME:FILE.png, got " + v);
            }
            out.options.Shots.emplace_back(static_cast<int>(n), v.substr(colon + 1));
        } else if (a == "--trace") {
            if (!value(v)) return fail("--trace needs a file");
            out.options.TraceFile = v;
        } else if (a == "--launch-log") {
            if (!value(v)) return fail("--launch-log needs a file");
            out.options.LaunchLog = v;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            return fail("unknown option " + a + " (see --help)");
        } else {
            // Leaves i on this argument for the plan code below. A single-dash word other than -h
            // also lands here and is taken as the plan.
            break;
        }
    }
    // The plan is stored as given, without a check of its format. Only one argument may follow the
    // options, so an option placed after the plan is reported as unexpected.
    if (i < args.size()) out.seriesPlan = args[i++];
    if (i < args.size()) return fail("unexpected argument " + args[i] + " (see --help)");
    return out;
}

// An unreadable file leaves events as they were; a malformed line leaves the events read before
// it, not yet sorted.
bool LoadInputScript(const std::string& path, std::vector<ScriptedEvent>& events, std::string& error) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        error = "cannot read the input script " + path;
        return false;
    }
    events.clear();
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string line = TrimSpaces(lines[n]);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        ScriptedEvent e;
        std::string kind;
        // Later branches all test ok, so a missing frame or kind falls through to the final else
        // and is reported as a bad line.
        bool ok = static_cast<bool>(in >> e.frame >> kind);
        if (ok && kind == "move") {
            e.kind = ScriptedEvent::Kind::Move;
            ok = static_cast<bool>(in >> e.x >> e.y);
        } else if (ok && (kind == "down" || kind == "up")) {
            e.kind = kind == "down" ? ScriptedEvent::Kind::Down : ScriptedEvent::Kind::Up;
            ok = static_cast<bool>(in >> e.button) && (e.button == 1 || e.button == 2);
        } else if (ok && kind == "dbl") {
            e.kind = ScriptedEvent::Kind::Dbl;
            e.button = 1;
        } else if (ok && kind == "key") {
            std::string name;
            ok = static_cast<bool>(in >> name);
            e.kind = ScriptedEvent::Kind::Key;
            ok = ok && KeyFromName(name, e.key, e.modifiers);
        } else if (ok && kind == "text") {
            e.kind = ScriptedEvent::Kind::Text;
            // The text is cut from the line itself because stream extraction would stop at the
            // first space. Only a number and blanks can precede the kind, so the first "text"
            // found is the kind word. Just one separator is skipped: in "7 text  hi" at is 6, and
            // the event's text is " hi" with its second space kept. A line ending after the kind
            // gives empty text.
            size_t at = line.find("text") + 4;
            e.text = at < line.size() ? line.substr(at + 1) : std::string();
        } else {
            ok = false;
        }
        if (!ok) {
            // n counts blank and # lines too, so n + 1 is the line's number in the file.
            error = path + ":" + std::to_string(n + 1) + ": cannot read \"" + line + "\"";
            return false;
        }
        events.push_back(std::move(e));
    }
    // Lines may be written in any frame order. The sort must be stable so that events of one frame
    // keep their file order, such as a move before the down that relies on it.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace tessaly
