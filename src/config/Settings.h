#pragma once
// The settings file Game_Settings.ini in the player's data folder: sound settings, avatar addresses
// and the fullscreen choice.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessaly {

struct Program;

// Binds SettingsIni to the settings file, creates the file with its defaults when it is missing,
// repairs BrainHiScore and OutMode, and reads the sound settings and avatar addresses.
void LoadSettings(Program& p);

// Writes the sound settings and the avatar addresses back into the file SettingsIni is bound to.
void SaveSettings(Program& p);

// The fullscreen choice, kept beside the other settings as Fullscreen in [Display] of the settings
// file. Read before the window shows (the other settings are read later); false when the file or
// the key is missing or not a truth value.
bool ReadFullscreenSetting(const Program& p);
// Writes p.Fullscreen there at once. Into a settings file not yet made, the defaults go first.
void SaveFullscreenSetting(Program& p);

// Conversions of INI text the way the settings are read: plain decimal text with an optional sign
// and fraction, spaces around it allowed.
bool IniIsNumeric(std::string_view text);
// Rounded to the nearest integer (a half to the even one); nullopt when not numeric or out of range.
std::optional<int32_t> IniToInteger(std::string_view text);
// "True" / "False" in any case, or a number (0 false, any other true); nullopt otherwise.
std::optional<bool> IniToBoolean(std::string_view text);

}  // namespace tessaly
