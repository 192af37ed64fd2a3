#pragma once
// Zip archives of the packs. The writer is our own so that the output is the same bytes on every
// run: fixed time stamps, and the traditional PKWARE encryption header derived from the entry and
// the password instead of fresh random bytes. Reading goes through libzip, the library the game
// itself unpacks with, so tests check our archives against it.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::mkcontent {

struct ZipEntry {
    std::string Name;
    std::string Data;
};

// Builds an archive of deflated entries (stored where deflate does not help); encrypted with the
// traditional PKWARE cipher when `password` is not empty.
std::string BuildZip(const std::vector<ZipEntry>& entries, const std::string& password = "");

struct ZipReadResult {
    std::map<std::string, std::string> Entries;  // name -> contents
    int Error = 0;                               // libzip error code, 0 when every entry was read whole
    bool AnyEncrypted = false;
};

// Reads every entry whole with libzip, with the password when one is given.
ZipReadResult ReadZip(const std::string& path, const std::string& password = "");

}  // namespace tessaly::mkcontent
