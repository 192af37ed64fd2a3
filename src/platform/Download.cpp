/*
 * Fetches an address into a local file, with the scheme choosing the route: a file address is
 * copied from inside one allowed folder, http and https go through the desktop module, and other
 * schemes are refused. Both routes hold the whole content in memory and call ReplaceFile only once
 * reading has succeeded, so a failed fetch leaves the target as it was. The address helpers work
 * on plain bytes and ASCII letters.
 */
#include "platform/Download.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/Files.h"
#include "platform/desktop/DesktopApi.h"

namespace tessaly {

namespace {

// Spelled out for ASCII because the <cctype> functions depend on the locale and do not accept
// negative char values.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Given a null buffer, realpath allocates the result with malloc, hence the free deleter. It fails
// when the path does not exist.
std::optional<std::string> RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// ---------------------------------------------------------------- file addresses

DownloadResult CopyFileAddress(const std::string& url, const std::string& target,
                               const std::string& allowedFolder, const DownloadLimits& limits) {
    // An empty folder switches file addresses off altogether.
    if (allowedFolder.empty()) return DownloadResult::Refused;
    std::optional<std::string> path = FileAddressPath(url);
    if (!path) return DownloadResult::Refused;
    std::optional<std::string> root = RealPath(allowedFolder);
    if (!root) return DownloadResult::Refused;
    // Resolving first turns "..", "." and every link into the real place the address leads to.
    std::optional<std::string> real = RealPath(*path);
    if (!real) return DownloadResult::Failed;  // nothing there to read
    // The closing slash keeps /data/in from also matching /data/inbox. The root folder already
    // ends in one, and a second would match nothing.
    const std::string prefix = *root == "/" ? "/" : *root + "/";
    if (real->size() <= prefix.size() || real->compare(0, prefix.size(), prefix) != 0) {
        return DownloadResult::Refused;
    }
    struct stat st {};
    // Folders, devices and pipes stop here; opening a pipe could block.
    if (::stat(real->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return DownloadResult::Failed;
    // Checked before reading, so an oversized file is reported as TooLarge and not as a general
    // failure.
    if (static_cast<uint64_t>(st.st_size) > limits.MaxBytes) return DownloadResult::TooLarge;
    std::optional<std::string> bytes = ReadFileBytes(*real, limits.MaxBytes);
    if (!bytes) return DownloadResult::Failed;
    return ReplaceFile(target, *bytes, false) ? DownloadResult::Ok : DownloadResult::WriteFailed;
}

// ---------------------------------------------------------------- http and https

// The transfer itself lives in the desktop module, so that curl loads only when a download runs.
DownloadResult HttpGet(const std::string& url, const std::string& target, const DownloadLimits& limits) {
    const DesktopApi* api = DesktopModule(true);
    if (!api) return DownloadResult::Failed;
    std::string body;
    const DownloadResult got = api->HttpGet(url, limits, body);
    if (got != DownloadResult::Ok) return got;
    return ReplaceFile(target, body, false) ? DownloadResult::Ok : DownloadResult::WriteFailed;
}

}  // namespace

std::string AddressScheme(std::string_view url) {
    size_t i = 0;
    if (url.empty() || !IsAlpha(url[0])) return {};
    while (i < url.size() &&
           (IsAlpha(url[i]) || IsDigit(url[i]) || url[i] == '+' || url[i] == '-' || url[i] == '.')) {
        ++i;
    }
    if (i >= url.size() || url[i] != ':') return {};
    std::string scheme(url.substr(0, i));
    for (char& ch : scheme)
        ch = Lower(ch);
    return scheme;
}

std::optional<std::string> FileAddressPath(std::string_view url) {
    if (AddressScheme(url) != "file") return std::nullopt;
    std::string_view rest = url.substr(5);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string host(rest.substr(0, slash));
    for (char& ch : host)
        ch = Lower(ch);
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest.remove_prefix(slash);
    // The query and fragment are cut off before decoding, so an escaped %3F remains part of the
    // file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        if (i + 2 >= rest.size()) return std::nullopt;
        const int hi = HexValue(rest[i + 1]), lo = HexValue(rest[i + 2]);
        // %00 is rejected because the path is later passed on as a C string, which would end at
        // that byte.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return path;
}

// Works byte by byte, so a character outside ASCII becomes several escapes: C3 A9 gives "%C3%A9".
// A percent sign is escaped too unless keep lists it, so encoding twice changes the text again.
std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const bool plain = IsAlpha(ch) || IsDigit(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~' ||
                           keep.find(ch) != std::string_view::npos;
        if (plain) {
            out += ch;
        } else {
            // Without the unsigned cast, a byte from 0x80 up could be negative and its shift would
            // index before kHex.
            const auto b = static_cast<unsigned char>(ch);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

DownloadResult DownloadToFile(const std::string& url, const std::string& target,
                              const std::string& allowedFileFolder, const DownloadLimits& limits) {
    // Tested first, so nothing is fetched when there is nowhere to put it.
    if (target.empty()) return DownloadResult::WriteFailed;
    const std::string scheme = AddressScheme(url);
    if (scheme == "file") return CopyFileAddress(url, target, allowedFileFolder, limits);
    if (scheme != "http" && scheme != "https") return DownloadResult::Refused;
    return HttpGet(url, target, limits);
}

}  // namespace tessaly
