#pragma once
#include <string>

#include "mkcontent/Generator.h"

namespace tessaly::mkcontent {

// One PNG that shows every picture the run made, grouped and labelled, at real size.
std::string WriteContactSheet(const Bundle& bundle, const EditionInfo& ed, const std::string& path);

}  // namespace tessaly::mkcontent
