#pragma once
// Reader and writer of the Windows INI format with the profile functions' rules: [sections],
// key=value lines, comments and unknown lines kept; names compared without regard to ASCII case;
// values trimmed; text stored in the edition's code page (UTF-8 when the file starts with a UTF-8
// byte order mark) and held as UTF-8 here. The file is read and parsed once and kept (copies of an
// instance share what they keep); every call still answers from the file as it is on the disk: one
// that was changed or replaced since is read again. Every change reaches the disk at once: it is
// written to a temporary file that replaces the old one, so an interruption never leaves a damaged
// file. Failures (read-only file, missing folder, full disk) are silent: nothing is stored.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CodePage.h"

namespace tessaly {

class classIniFile {
public:
    // Values read back are cut to this many characters, as a 1024-character profile buffer holds.
    static constexpr size_t kMaxValueChars = 1023;
    // Larger files are treated as unreadable (and are never rewritten).
    static constexpr size_t kMaxFileBytes = 16u << 20;

    classIniFile() = default;
    explicit classIniFile(std::string fileName, CodePage cp = CodePage::Cp1252)
        : INIFileName(std::move(fileName)), codePage(cp) {}

    // Writes key=value into [section], creating the file, section and key as needed. A value is cut
    // at its first line break (a file line cannot hold more); a section with ']' or a key with '='
    // cannot be written at all.
    void WriteIniKey(const std::string& section, const std::string& key, const std::string& value) const;
    // Several keys of one section written as WriteIniKey would, in order, with one rewrite of the file.
    void WriteIniKeys(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& keysAndValues) const;
    // The value (at most 1023 characters, trimmed), or "" when the file, section or key is missing.
    std::string GetIniKey(const std::string& section, const std::string& key) const;
    // Removes the first key of that name from the section.
    void DelIniKey(const std::string& section, const std::string& key) const;
    // Removes every section of that name with all its lines.
    void DelIniSec(const std::string& section) const;

    std::string INIFileName;
    CodePage codePage = CodePage::Cp1252;

    struct Kept;  // the parsed file and the version of it on the disk

private:
    mutable std::shared_ptr<Kept> kept_;
    friend struct IniAccess;
};

}  // namespace tessaly
