#include "config/Settings.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Program.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

constexpr const char* kMainSetting = "MainSetting";
constexpr const char* kDisplaySection = "Display";
constexpr const char* kFullscreenKey = "Fullscreen";

struct KeyDefault {
    const char* key;
    const char* value;
};

// Written in this order when the file is created; BrainHiScore follows, as its repair on the first
// load would write it. All of them go to the disk in one rewrite.
constexpr KeyDefault kCreationValues[] = {
    {"ShowBackground", "True"}, {"M_Mus", "50"},       {"M_Bgm", "50"},       {"SouOnOff0", "True"},
    {"SouOnOff1", "True"},      {"ShowHelp", "1"},     {"PlayLever", "1"},    {"LinkSpeed", "2"},
    {"OutMode", "0"},           {"Isplayer", "False"}, {"BrainHiScore", "0"},
};

constexpr int kCreationVolume = 50;
constexpr bool kCreationSoundOn = true;
constexpr int kMaxVolume = 50;  // the length of the volume bar in pixels

struct Decimal {
    bool negative = false;
    std::string_view whole;     // digits before the point
    std::string_view fraction;  // digits after it
};

// Only spaces are trimmed, and all the text that remains must be used up: "-12.50" gives negative,
// "12" and "50", and both ".5" and "5." pass, but "5x", "1e3" and a lone "." do not. The two views
// point into the caller's text, so that text must outlive the result.
std::optional<Decimal> ParseDecimal(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    Decimal d;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        d.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    auto digitsAt = [&](size_t from) {
        size_t end = from;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9')
            ++end;
        return end;
    };
    size_t wholeEnd = digitsAt(0);
    d.whole = s.substr(0, wholeEnd);
    size_t end = wholeEnd;
    if (end < s.size() && s[end] == '.') {
        size_t fractionEnd = digitsAt(end + 1);
        d.fraction = s.substr(end + 1, fractionEnd - end - 1);
        end = fractionEnd;
    }
    if (end != s.size() || (d.whole.empty() && d.fraction.empty())) return std::nullopt;
    return d;
}

bool SameAscii(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

int ReadVolume(const classIniFile& ini, const char* key) {
    // A value that does not convert keeps the volume the file is created with.
    int volume = IniToInteger(ini.GetIniKey(kMainSetting, key)).value_or(kCreationVolume);
    // The volume is also the drawn width of its bar, which must stay inside the bar's picture.
    return std::clamp(volume, 0, kMaxVolume);
}

// Text that is not a number, the empty string included, becomes 0 in the file. A number is left as
// written, even one too large for IniToInteger.
void RepairNumeric(const classIniFile& ini, const char* key) {
    if (!IniIsNumeric(ini.GetIniKey(kMainSetting, key))) ini.WriteIniKey(kMainSetting, key, "0");
    (void)IniToInteger(ini.GetIniKey(kMainSetting, key));  // read again; the value has no further use
}

}  // namespace

bool IniIsNumeric(std::string_view text) {
    return ParseDecimal(text).has_value();
}

std::optional<int32_t> IniToInteger(std::string_view text) {
    std::optional<Decimal> d = ParseDecimal(text);
    if (!d) return std::nullopt;
    std::string_view whole = d->whole;
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    // Leading zeros are gone, so more than ten digits is certainly out of range, and ten digits
    // cannot overflow the 64-bit sum.
    if (whole.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');
    if (!d->fraction.empty()) {
        char first = d->fraction.front();
        bool restNonZero = d->fraction.find_first_not_of('0', 1) != std::string_view::npos;
        // A half goes to the even neighbour: 2.5 stays 2 and 3.5 becomes 4, while 2.51 has a
        // nonzero digit after the 5 and becomes 3.
        if (first > '5' || (first == '5' && (restNonZero || value % 2 == 1))) ++value;
    }
    // The sign comes after the rounding, so -2.5 gives -2. The range test comes last, so
    // -2147483648 passes while 2147483648 does not.
    if (d->negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<bool> IniToBoolean(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (SameAscii(text, "True")) return true;
    if (SameAscii(text, "False")) return false;
    std::optional<Decimal> d = ParseDecimal(text);
    if (!d) return std::nullopt;
    auto nonZero = [](std::string_view digits) {
        return digits.find_first_not_of('0') != std::string_view::npos;
    };
    // A fraction counts too: 0.5 is true here, although IniToInteger rounds it to 0.
    return nonZero(d->whole) || nonZero(d->fraction);
}

namespace {

std::string SettingsFilePath(const Program& p) {
    return p.DataPath("Game_Settings.ini");
}

// All the creation values in one write.
void CreateSettingsFile(const classIniFile& ini) {
    if (PathExists(ini.INIFileName)) return;
    std::vector<std::pair<std::string, std::string>> defaults;
    for (const KeyDefault& k : kCreationValues)
        defaults.emplace_back(k.key, k.value);
    ini.WriteIniKeys(kMainSetting, defaults);
}

}  // namespace

void LoadSettings(Program& p) {
    classIniFile& ini = p.SettingsIni;
    ini.INIFileName = SettingsFilePath(p);
    ini.codePage = p.Cp();

    CreateSettingsFile(ini);
    RepairNumeric(ini, "BrainHiScore");
    RepairNumeric(ini, "OutMode");
    (void)IniToBoolean(ini.GetIniKey(kMainSetting, "ShowBackground"));  // read; no further effect

    p.MusicVolume = ReadVolume(ini, "M_Mus");
    p.EffectsVolume = ReadVolume(ini, "M_Bgm");
    p.SoundOn[0] = IniToBoolean(ini.GetIniKey(kMainSetting, "SouOnOff0")).value_or(kCreationSoundOn);
    p.SoundOn[1] = IniToBoolean(ini.GetIniKey(kMainSetting, "SouOnOff1")).value_or(kCreationSoundOn);
    for (int slot = 0; slot < 3; ++slot) {
        p.AvatarUrl[slot] = ini.GetIniKey(kMainSetting, "user" + std::to_string(slot));
    }
}

void SaveSettings(Program& p) {
    // Only the file LoadSettings bound: a process that never loaded its settings writes nothing, so
    // it cannot overwrite the player's settings with empty values.
    // In this order, with one rewrite of the file.
    const classIniFile& ini = p.SettingsIni;
    auto boolText = [](bool b) { return b ? "True" : "False"; };
    ini.WriteIniKeys(kMainSetting, {{"M_Mus", std::to_string(p.MusicVolume)},
                                    {"M_Bgm", std::to_string(p.EffectsVolume)},
                                    {"SouOnOff0", boolText(p.SoundOn[0])},
                                    {"SouOnOff1", boolText(p.SoundOn[1])},
                                    {"user0", p.AvatarUrl[0]},
                                    {"user1", p.AvatarUrl[1]},
                                    {"user2", p.AvatarUrl[2]}});
}

bool ReadFullscreenSetting(const Program& p) {
    const classIniFile ini(SettingsFilePath(p), p.Cp());
    return IniToBoolean(ini.GetIniKey(kDisplaySection, kFullscreenKey)).value_or(false);
}

void SaveFullscreenSetting(Program& p) {
    const classIniFile ini(SettingsFilePath(p), p.Cp());
    CreateSettingsFile(ini);
    ini.WriteIniKey(kDisplaySection, kFullscreenKey, p.Fullscreen ? "True" : "False");
}

}  // namespace tessaly
