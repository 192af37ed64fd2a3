/*
 * Do-nothing bodies for five generator steps, returning the empty no-error string; linked beside
 * Sounds.cpp or Stages.cpp, they would define MakeSounds or MakeStages twice.
 */
#include "mkcontent/ContactSheet.h"
namespace tessaly::mkcontent {
std::string MakeInterfacePictures(const Context&, Bundle&) {
    return {};
}
std::string MakeCursors(const Context&, Bundle&) {
    return {};
}
std::string MakeSounds(const Context&, Bundle&) {
    return {};
}
std::string MakeStages(const Context&, Bundle&) {
    return {};
}
std::string WriteContactSheet(const Bundle&, const EditionInfo&, const std::string&) {
    return {};
}
}  // namespace tessaly::mkcontent
