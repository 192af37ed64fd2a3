/*
 * Decodes picture files before they are asked for and hands out the results. NoteFolder queues
 * paths; each PrepareNext call takes one from the front and, if it decodes, puts it on the ready
 * list with a stamp of the file. Read moves a ready picture out when its stamp still matches the
 * file, and otherwise decodes from disk.
 */
#include "gfx/PreparedPictures.h"

#include <algorithm>
#include <filesystem>

namespace tessaly {

namespace {

// Ignores the case of ASCII letters, so "A.JPG" counts. Something must stand before the extension:
// a file named just ".bmp" does not.
bool IsPictureName(std::string name) {
    for (char& c : name)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    for (const char* ext : {".bmp", ".gif", ".jpg", ".jpeg"}) {
        const std::string e = ext;
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

}  // namespace

void PreparedPictures::NoteFolder(const std::string& folder, const std::vector<std::string>& skip) {
    std::error_code ec;
    std::vector<std::string> found;
    // With the error code passed, a folder that cannot be opened gives an empty loop and nothing
    // is noted.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !IsPictureName(name)) continue;
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());  // the same order on every run
    Waiting.insert(Waiting.end(), found.begin(), found.end());
}

bool PreparedPictures::PrepareNext() {
    if (Waiting.empty()) return false;
    const std::string path = std::move(Waiting.front());
    // Removed before decoding, so an unreadable file is not tried again; true means an entry was
    // used up, not that a picture was made.
    Waiting.erase(Waiting.begin());
    // The stamp is taken first: a file changed while it is read then no longer matches.
    std::optional<FileStamp> stamp = StampOf(path);
    PreparedPicture ready{path, stamp.value_or(FileStamp{}), {}};
    if (stamp && ready.Picture.Read(path)) Ready.push_back(std::move(ready));
    return true;
}

bool PreparedPictures::Read(CGDISurface& surface, const std::string& file) {
    auto it =
        std::find_if(Ready.begin(), Ready.end(), [&](const PreparedPicture& r) { return r.Path == file; });
    if (it != Ready.end()) {
        const std::optional<FileStamp> now = StampOf(file);
        if (now && *now == it->Stamp) {
            surface = std::move(it->Picture);
            Ready.erase(it);
            return true;
        }
        Ready.erase(it);
    }
    return surface.Read(file);
}

void PreparedPictures::Drop() {
    Waiting.clear();
    Ready.clear();
}

}  // namespace tessaly
