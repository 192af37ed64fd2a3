#pragma once
// Downloads of an address into a file: a blocking GET over http or https with time limits and a
// size cap, and file addresses that must stay inside one folder. The target file is replaced only
// when the whole download arrived; every failure leaves it as it was.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

struct DownloadLimits {
    long ConnectTimeoutMs = 5000;
    long TotalTimeoutMs = 15000;
    size_t MaxBytes = 64 * 1024;
    // A file of the certificate authorities to trust in place of the system's bundle (a private
    // server's); empty: the system's.
    std::string TrustedCertificates;
};

enum class DownloadResult {
    Ok,
    Refused,      // not http, https or an allowed file address, or a redirect to another scheme (an
                  // https address to plain http too)
    Failed,       // no connection, a time limit passed, an HTTP error, a missing source file
    TooLarge,     // more than MaxBytes
    WriteFailed,  // the target could not be replaced
};

// Fetches url into target. File addresses are served only when the file they name (links and ".."
// resolved) lies inside allowedFileFolder; an empty allowedFileFolder refuses every file address.
DownloadResult DownloadToFile(const std::string& url, const std::string& target,
                              const std::string& allowedFileFolder, const DownloadLimits& limits = {});

// The scheme of an address in lower case ("https", "file"); empty when it has none.
std::string AddressScheme(std::string_view url);

// The local path a file address names, percent escapes decoded; nullopt for anything else (another
// scheme, another host, a broken escape, an escaped NUL).
std::optional<std::string> FileAddressPath(std::string_view url);

// Percent-encodes every byte except ASCII letters, digits, "-._~" and the characters in keep.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

}  // namespace tessaly
