#include <dlfcn.h>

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
    // Beside the executable (the program folder), in the folder above it (the companion programs
    // live in a folder of the program folder), else where the build put it.
    for (const std::string& path :
         {ExecutableFolder() + kDesktopModuleName, ExecutableFolder() + "../" + kDesktopModuleName,
          std::string(TESSALY_DESKTOP_MODULE)}) {
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return TableOf(module);
    }
    return nullptr;
}

}  // namespace tessaly
