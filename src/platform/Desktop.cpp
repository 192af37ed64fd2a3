#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/desktop/DesktopApi.h"

namespace tessaly {

namespace {

const DesktopApi* TableOf(void* module) {
    if (!module) return nullptr;
    auto entry = reinterpret_cast<const DesktopApi* (*)()>(dlsym(module, "TessalyDesktopApi"));
    const DesktopApi* api = entry ? entry() : nullptr;
    return api && api->Version == kDesktopApiVersion ? api : nullptr;
}

}  // namespace

const DesktopApi* DesktopModule(bool load) {
    // Asking by name finds the module when it is loaded already, wherever it was loaded from.
    if (void* loaded = dlopen(kDesktopModuleName, RTLD_NOW | RTLD_NOLOAD)) {
        const DesktopApi* api = TableOf(loaded);
        dlclose(loaded);  // only drops the reference this lookup took
        return api;
    }
    if (!load) return nullptr;
    // Beside the executable (the program folder), or one folder up for the companion programs. Never
    // from a fixed path: an installed copy must not load a library from wherever the build once was.
    // Test programs outside a program folder name the module in TESSALY_DESKTOP_MODULE.
    std::vector<std::string> paths{ExecutableFolder() + kDesktopModuleName,
                                   ExecutableFolder() + "../" + kDesktopModuleName};
    if (const char* named = std::getenv("TESSALY_DESKTOP_MODULE"); named && *named == '/') paths.emplace_back(named);
    for (const std::string& path : paths) {
        if (!IsRegularFile(path)) continue;
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return TableOf(module);
    }
    return nullptr;
}

}  // namespace tessaly
