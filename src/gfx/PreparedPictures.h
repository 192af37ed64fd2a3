#pragma once
// Pictures decoded ahead of their loading: a game pack's pictures are decoded one at a time in the
// time the loop has to spare while the game loads, so that the loader's last step (GameInit, which
// reads them) only hands them out. A picture is handed out once, and only while its file is the
// version that was decoded; anything else is read from the file as ever.
#include <string>
#include <vector>

#include "gfx/Surface.h"
#include "platform/Files.h"

namespace tessaly {

struct PreparedPicture {
    std::string Path;
    FileStamp Stamp;
    CGDISurface Picture;
};

struct PreparedPictures {
    std::vector<std::string> Waiting;  // files still to decode, in order
    std::vector<PreparedPicture> Ready;

    // Notes every BMP, GIF and JPEG file of the folder (except those named in skip) for decoding.
    void NoteFolder(const std::string& folder, const std::vector<std::string>& skip);
    // Decodes the next noted file; false when none is left.
    bool PrepareNext();
    // Reads file into surface, from a prepared picture when there is one for that file as it is now.
    bool Read(CGDISurface& surface, const std::string& file);
    // Forgets everything, decoded or not.
    void Drop();
};

}  // namespace tessaly
