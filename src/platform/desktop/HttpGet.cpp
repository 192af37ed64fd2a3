/*
 * Fetches one http or https address into memory through curl, within limits on protocol, size and
 * time. HttpGet sets up a fresh handle, runs the transfer and turns curl's outcome into a
 * DownloadResult. While it runs, curl hands the received data to WriteToSink, which gathers it in
 * a Sink local to HttpGet. The caller's body is assigned only on Ok, so a partial download never
 * reaches it.
 */
#include <curl/curl.h>
#include <strings.h>

#include <memory>

#include "platform/desktop/DesktopApi.h"

namespace tessaly {

namespace {

struct Sink {
    std::string body;
    size_t maxBytes = 0;
    bool overflow = false;
};

size_t WriteToSink(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Tested before appending, so body never grows past maxBytes: with a limit of 10 and 8 bytes
    // held, a piece of 2 fits and a piece of 3 is refused whole.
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
    // The value passes through C varargs unconverted, so callers must give the exact type the
    // option expects, such as 1L or a curl_off_t.
    return curl_easy_setopt(curl, option, value) == CURLE_OK;
}

}  // namespace

DownloadResult desktop::HttpGet(const std::string& url, const DownloadLimits& limits, std::string& body) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return DownloadResult::Failed;
    CURL* c = curl.get();
    Sink sink;
    sink.maxBytes = limits.MaxBytes;
    // What began encrypted stays encrypted: an https address is never redirected to plain http.
    const bool secure = url.size() >= 6 && ::strncasecmp(url.c_str(), "https:", 6) == 0;
    const bool configured =
        Set(c, CURLOPT_PROTOCOLS_STR, "http,https") &&
        Set(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https") &&
        (limits.TrustedCertificates.empty() || Set(c, CURLOPT_CAINFO, limits.TrustedCertificates.c_str())) &&
        Set(c, CURLOPT_URL, url.c_str()) && Set(c, CURLOPT_FOLLOWLOCATION, 1L) &&
        Set(c, CURLOPT_MAXREDIRS, 5L) && Set(c, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectTimeoutMs) &&
        Set(c, CURLOPT_TIMEOUT_MS, limits.TotalTimeoutMs) && Set(c, CURLOPT_FAILONERROR, 1L) &&
        Set(c, CURLOPT_NOSIGNAL, 1L) &&
        Set(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes)) &&
        Set(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1") && Set(c, CURLOPT_USERAGENT, "Tessaly") &&
        Set(c, CURLOPT_WRITEFUNCTION, &WriteToSink) && Set(c, CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    if (!configured) return DownloadResult::Failed;
    const CURLcode rc = curl_easy_perform(c);
    // Overflow is tested first because curl reports the refusal in WriteToSink as a write error,
    // which would otherwise end as Failed.
    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) return DownloadResult::TooLarge;
    if (rc == CURLE_UNSUPPORTED_PROTOCOL) return DownloadResult::Refused;
    if (rc != CURLE_OK) return DownloadResult::Failed;
    body = std::move(sink.body);
    return DownloadResult::Ok;
}


}  // namespace tessaly
