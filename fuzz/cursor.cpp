// Cursor files: a cursor that comes back has its hotspot on its picture.
#include "platform/Cursor.h"
#include "fuzz/FuzzSupport.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<CursorImage> c = ParseCursor(std::span(data, size));
    if (!c) return 0;
    if (c->Width <= 0 || c->Height <= 0 || c->Width > kMaxCursorSide || c->Height > kMaxCursorSide ||
        c->HotX < 0 || c->HotY < 0 || c->HotX >= c->Width || c->HotY >= c->Height ||
        c->Pixels.size() != static_cast<size_t>(c->Width) * static_cast<size_t>(c->Height)) {
        fuzz::Broken("a cursor outside its picture");
    }
    return 0;
}
