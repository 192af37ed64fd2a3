#include "platform/Download.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/Files.h"

namespace tessaly {

namespace {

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

std::optional<std::string> RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// ---------------------------------------------------------------- file addresses

DownloadResult CopyFileAddress(const std::string& url, const std::string& target,
                               const std::string& allowedFolder, const DownloadLimits& limits) {
    if (allowedFolder.empty()) return DownloadResult::Refused;
    std::optional<std::string> path = FileAddressPath(url);
    if (!path) return DownloadResult::Refused;
    std::optional<std::string> root = RealPath(allowedFolder);
    if (!root) return DownloadResult::Refused;
    // Resolving first turns "..", "." and every link into the real place the address leads to.
    std::optional<std::string> real = RealPath(*path);
    if (!real) return DownloadResult::Failed;  // nothing there to read
    const std::string prefix = *root == "/" ? "/" : *root + "/";
    if (real->size() <= prefix.size() || real->compare(0, prefix.size(), prefix) != 0) {
        return DownloadResult::Refused;
    }
    struct stat st {};
    if (::stat(real->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return DownloadResult::Failed;
    if (static_cast<uint64_t>(st.st_size) > limits.MaxBytes) return DownloadResult::TooLarge;
    std::optional<std::string> bytes = ReadFileBytes(*real, limits.MaxBytes);
    if (!bytes) return DownloadResult::Failed;
    return ReplaceFile(target, *bytes, false) ? DownloadResult::Ok : DownloadResult::WriteFailed;
}

// ---------------------------------------------------------------- http and https

struct Sink {
    std::string body;
    size_t maxBytes = 0;
    bool overflow = false;
};

size_t WriteToSink(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body.size() + n > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // curl stops with a write error
    }
    sink->body.append(data, n);
    return n;
}

// Every option is checked: an option curl does not take (an unknown protocol name above all) would
// otherwise leave the transfer unrestricted.
template <typename T>
bool Set(CURL* curl, CURLoption option, T value) {
    return curl_easy_setopt(curl, option, value) == CURLE_OK;
}

DownloadResult HttpGet(const std::string& url, const std::string& target, const DownloadLimits& limits) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return DownloadResult::Failed;
    CURL* c = curl.get();
    Sink sink;
    sink.maxBytes = limits.MaxBytes;
    const bool configured =
        Set(c, CURLOPT_PROTOCOLS_STR, "http,https") && Set(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") &&
        Set(c, CURLOPT_URL, url.c_str()) && Set(c, CURLOPT_FOLLOWLOCATION, 1L) &&
        Set(c, CURLOPT_MAXREDIRS, 5L) && Set(c, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectTimeoutMs) &&
        Set(c, CURLOPT_TIMEOUT_MS, limits.TotalTimeoutMs) && Set(c, CURLOPT_FAILONERROR, 1L) &&
        Set(c, CURLOPT_NOSIGNAL, 1L) &&
        Set(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes)) &&
        Set(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1") && Set(c, CURLOPT_USERAGENT, "Tessaly") &&
        Set(c, CURLOPT_WRITEFUNCTION, &WriteToSink) && Set(c, CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    if (!configured) return DownloadResult::Failed;
    const CURLcode rc = curl_easy_perform(c);
    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) return DownloadResult::TooLarge;
    if (rc == CURLE_UNSUPPORTED_PROTOCOL) return DownloadResult::Refused;
    if (rc != CURLE_OK) return DownloadResult::Failed;
    return ReplaceFile(target, sink.body, false) ? DownloadResult::Ok : DownloadResult::WriteFailed;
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
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        if (i + 2 >= rest.size()) return std::nullopt;
        const int hi = HexValue(rest[i + 1]), lo = HexValue(rest[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return path;
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const bool plain = IsAlpha(ch) || IsDigit(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~' ||
                           keep.find(ch) != std::string_view::npos;
        if (plain) {
            out += ch;
        } else {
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
    if (target.empty()) return DownloadResult::WriteFailed;
    const std::string scheme = AddressScheme(url);
    if (scheme == "file") return CopyFileAddress(url, target, allowedFileFolder, limits);
    if (scheme != "http" && scheme != "https") return DownloadResult::Refused;
    return HttpGet(url, target, limits);
}

}  // namespace tessaly
