#pragma once
// Reader and writer of the Windows INI format: [sections], key=value lines, comments and unknown
// lines kept; names compared without regard to case; text stored in the edition's code page.
// Every call is one complete file access; nothing is cached.
#include <string>

#include "platform/CodePage.h"

namespace tessaly {

class classIniFile {
public:
    classIniFile() = default;
    explicit classIniFile(std::string fileName, CodePage cp = CodePage::Cp1252)
        : INIFileName(std::move(fileName)), codePage(cp) {}

    // Writes key=value into [section], creating the file, section and key as needed.
    void WriteIniKey(const std::string& section, const std::string& key, const std::string& value) const;
    // The value (at most 1023 characters, trimmed), or "" when the file, section or key is missing.
    std::string GetIniKey(const std::string& section, const std::string& key) const;
    void DelIniKey(const std::string& section, const std::string& key) const;
    void DelIniSec(const std::string& section) const;

    std::string INIFileName;
    CodePage codePage = CodePage::Cp1252;
};

}  // namespace tessaly
