#pragma once
// Text files and profile names are stored in the edition's code page and held as UTF-8 in memory.
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

enum class CodePage { Cp1252, Cp936 };

// Decodes code-page bytes to UTF-8. Bytes that do not decode become U+FFFD.
std::string ToUtf8(std::string_view bytes, CodePage cp);

// Encodes UTF-8 into the code page; nullopt when a character has no place in it (or the UTF-8 is bad).
std::optional<std::string> FromUtf8(std::string_view utf8, CodePage cp);

// As FromUtf8, but characters without a place become '?'.
std::string FromUtf8Lossy(std::string_view utf8, CodePage cp);

// Number of characters (code points) in a UTF-8 string.
size_t Utf8Length(std::string_view utf8);

}  // namespace tessaly
