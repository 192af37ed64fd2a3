#pragma once
// Profile export and import files: the record in the save-file layout, from the first byte.
#include <optional>
#include <string>

#include "platform/CodePage.h"
#include "play/PlayerRecord.h"

namespace tessaly {

// The largest file a record can fill: the old layout with the longest name, then MaxLevel.
inline constexpr size_t kMaxProfileFileBytes = 846 + 0xFFFF + 4;

// The profile held by an import file; nullopt when the file is missing, empty, short, or holds
// something that no profile of ours can be (so that importing it would damage the slot).
std::optional<PlayerRecord> ReadImportedProfile(const std::string& path, CodePage cp);

}  // namespace tessaly
