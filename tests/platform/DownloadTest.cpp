/*
 * Runs DownloadToFile against a local HTTP server, a local TLS server and files on disk, checking
 * result codes and the bytes left in the target. The target starts out as "old", so a download
 * that fails or is refused must leave those bytes behind. The cases go from plain transfers
 * through the size limit and redirects to file addresses, which are confined to one allowed
 * folder. The last test checks the address helpers alone, without a server or a folder.
 */
#include "platform/Download.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/HttpServer.h"
#include "support/TempFolder.h"
#include "support/TlsServer.h"

namespace tessaly {
namespace {

using test::HttpServer;
using test::ReadBytes;
using test::WriteBytes;

// Each test gets its own folder, server and target. Members are destroyed in reverse order, so the
// server goes before the folder.
struct DownloadFixture : ::testing::Test {
    DownloadFixture() {
        // ASSERT_TRUE returns from its function and so cannot be used in a constructor; if the
        // server did not start, this reports it and the test body still runs.
        EXPECT_TRUE(server.Running());
        target = folder / "target.txt";
        WriteBytes(target, "old");
    }
    test::TempFolder folder;
    HttpServer server;
    std::string target;
};

TEST_F(DownloadFixture, TheFileIsReplacedOnlyByAWholeDownload) {
    server.Route("/version.txt", HttpServer::Response::Text("2.0.0\r\n"));
    server.Route("/stall", HttpServer::Response::Stalling());
    // Cuts the wait on the stalling route to 300 ms; the other limits keep their defaults.
    DownloadLimits quick;
    quick.TotalTimeoutMs = 300;

    EXPECT_EQ(DownloadToFile(server.Url("/missing"), target, {}), DownloadResult::Failed);  // 404
    EXPECT_EQ(ReadBytes(target), "old");
    // A server that accepts and never answers runs into the time limit.
    EXPECT_EQ(DownloadToFile(server.Url("/stall"), target, {}, quick), DownloadResult::Failed);
    EXPECT_EQ(ReadBytes(target), "old");
    // One hit shows that the request did reach the server, so the failure above came from waiting,
    // and that it was not tried again.
    EXPECT_EQ(server.Hits("/stall"), 1);
    EXPECT_EQ(DownloadToFile(server.Url("/version.txt"), target, {}), DownloadResult::Ok);
    EXPECT_EQ(ReadBytes(target), "2.0.0\r\n");
    // Nobody listens: the connection fails at once.
    EXPECT_EQ(DownloadToFile("http://127.0.0.1:1/x", target, {}, quick), DownloadResult::Failed);
    EXPECT_EQ(ReadBytes(target), "2.0.0\r\n");
    // A target that cannot be written.
    EXPECT_EQ(DownloadToFile(server.Url("/version.txt"), folder / "no/such/folder.txt", {}),
              DownloadResult::WriteFailed);
}

TEST_F(DownloadFixture, AtMost64KiBAreKeptWithOrWithoutALength) {
    // Exactly 65536 bytes must pass, and the one extra "y" must not. Without a stated length the
    // excess can only be noticed while the body arrives.
    const std::string full(64 * 1024, 'x');
    for (bool sendLength : {true, false}) {
        SCOPED_TRACE(sendLength);
        server.Route("/full", HttpServer::Response::Text(full, sendLength));
        server.Route("/over", HttpServer::Response::Text(full + "y", sendLength));
        // The pass before this one ended with the full download in the target, so it has to be
        // reset.
        WriteBytes(target, "old");
        EXPECT_EQ(DownloadToFile(server.Url("/over"), target, {}), DownloadResult::TooLarge);
        EXPECT_EQ(ReadBytes(target), "old");
        EXPECT_EQ(DownloadToFile(server.Url("/full"), target, {}), DownloadResult::Ok);
        EXPECT_EQ(ReadBytes(target).size(), full.size());
    }
}

TEST_F(DownloadFixture, OnlyWebAddressesAndRedirectsToThemAreFollowed) {
    WriteBytes(folder / "secret.txt", "secret");
    server.Route("/v", HttpServer::Response::Text("1.2.3"));
    auto redirect = &HttpServer::Response::Redirect;
    server.Route("/to-http", redirect(server.Url("/v")));
    // The folder passed below as the allowed one contains this file, so the refusal is due to the
    // redirect and not to where the file lies.
    server.Route("/to-file", redirect("file://" + folder.Path() + "secret.txt"));
    server.Route("/to-ftp", redirect("ftp://127.0.0.1/x"));
    server.Route("/to-gopher", redirect("gopher://127.0.0.1/x"));

    EXPECT_EQ(DownloadToFile(server.Url("/to-http"), target, {}), DownloadResult::Ok);
    EXPECT_EQ(ReadBytes(target), "1.2.3");
    for (const char* path : {"/to-file", "/to-ftp", "/to-gopher"}) {
        SCOPED_TRACE(path);
        WriteBytes(target, "old");
        EXPECT_EQ(DownloadToFile(server.Url(path), target, folder.Path()), DownloadResult::Refused);
        EXPECT_EQ(ReadBytes(target), "old");
    }
    for (const std::string url : {"ftp://127.0.0.1/x", "dict://127.0.0.1/x", "telnet://127.0.0.1",
                                  "javascript:1", "version.txt", ""}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(DownloadToFile(url, target, folder.Path()), DownloadResult::Refused);
    }
    // The loop above does not rewrite the target, so this one check covers all six addresses.
    EXPECT_EQ(ReadBytes(target), "old");
}

TEST_F(DownloadFixture, AnHttpsDownloadIsNeverRedirectedToPlainHttp) {
    test::TlsServer tls;
    if (!tls.Running()) GTEST_SKIP() << "openssl is not installed or its server did not start";
    server.Route("/v", HttpServer::Response::Text("plain"));
    // Builds a raw response; the empty line ends the headers, and the zero length says that no
    // body follows.
    auto redirect = [](const std::string& to) {
        return "HTTP/1.0 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n";
    };
    tls.Page("to-http", redirect(server.Url("/v")));
    tls.Page("to-https", redirect(tls.Url("v")));
    // The length must match the body: "secure" is 6 bytes.
    tls.Page("v", "HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nsecure");
    DownloadLimits limits;
    limits.TrustedCertificates = tls.Certificate();

    // The same limits, with the same trusted certificate, are used for both redirects, so only the
    // scheme of the new address separates Refused from Ok.
    EXPECT_EQ(DownloadToFile(tls.Url("to-http"), target, {}, limits), DownloadResult::Refused);
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(DownloadToFile(tls.Url("to-https"), target, {}, limits), DownloadResult::Ok);
    EXPECT_EQ(ReadBytes(target), "secure");
    // The server's certificate is trusted only when asked to.
    EXPECT_EQ(DownloadToFile(tls.Url("v"), target, {}), DownloadResult::Failed);
}

TEST_F(DownloadFixture, FileAddressesStayInsideTheAllowedFolder) {
    namespace fs = std::filesystem;
    const std::string root = folder / "program folder";  // a space, written %20 in addresses
    fs::create_directories(root + "/avatars");
    fs::create_directories(folder / "outside");
    WriteBytes(root + "/avatars/a1.gif", "GIF89a-inside");
    WriteBytes(folder / "outside/secret.txt", "secret");
    // 65537 bytes, one more than is kept: the size limit holds for file addresses too.
    WriteBytes(root + "/big.bin", std::string(64 * 1024 + 1, 'b'));
    // Both links have names inside the root but lead outside it, one as a file and one as a
    // folder, so comparing the text of the paths would not be enough to refuse them.
    fs::create_symlink(folder / "outside/secret.txt", root + "/avatars/link.gif");
    fs::create_symlink(folder / "outside", root + "/avatars/out");
    const std::string base = "file://" + folder.Path() + "program%20folder/";

    struct Case {
        std::string url;
        DownloadResult result;
    };
    // Dot segments are resolved and the query and fragment dropped before the check, so
    // "avatars/./../avatars/a1.gif?x=1#top" is still a1.gif. Escapes are decoded first as well:
    // "%2E%2E" counts as "..". Something missing, or a folder, inside the root is Failed, while
    // anything outside it is Refused.
    const Case cases[] = {
        {base + "avatars/a1.gif", DownloadResult::Ok},
        {base + "avatars/./../avatars/a1.gif?x=1#top", DownloadResult::Ok},
        {"file://localhost" + folder.Path() + "program%20folder/avatars/a1.gif", DownloadResult::Ok},
        {base + "avatars/missing.gif", DownloadResult::Failed},
        {base + "avatars", DownloadResult::Failed},  // a folder
        {base + "big.bin", DownloadResult::TooLarge},
        {base + "../outside/secret.txt", DownloadResult::Refused},
        {base + "avatars/%2E%2E/%2E%2E/outside/secret.txt", DownloadResult::Refused},
        {base + "avatars/link.gif", DownloadResult::Refused},
        {base + "avatars/out/secret.txt", DownloadResult::Refused},
        {"file://" + folder.Path() + "outside/secret.txt", DownloadResult::Refused},
        {"file://elsewhere" + folder.Path() + "program%20folder/avatars/a1.gif", DownloadResult::Refused},
        {base + "avatars/a1.gif%00.txt", DownloadResult::Refused},
        {"file:///etc/passwd", DownloadResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WriteBytes(target, "old");
        EXPECT_EQ(DownloadToFile(c.url, target, root), c.result);
        EXPECT_EQ(ReadBytes(target), c.result == DownloadResult::Ok ? "GIF89a-inside" : "old");
    }
    // Without an allowed folder no file address is served.
    EXPECT_EQ(DownloadToFile(base + "avatars/a1.gif", target, {}), DownloadResult::Refused);
}

TEST(DownloadAddresses, SchemesPathsAndEncoding) {
    EXPECT_EQ(AddressScheme("HTTPS://x"), "https");
    EXPECT_EQ(AddressScheme("avatars/online.txt"), "");
    // A drive letter reads as a scheme of its own.
    EXPECT_EQ(AddressScheme("c:/x"), "c");
    EXPECT_EQ(FileAddressPath("file:///a%20b/c.gif?img=1"), "/a b/c.gif");
    EXPECT_EQ(FileAddressPath("file:/a"), std::nullopt);
    // An escape needs two hex digits; a cut one voids the whole address instead of being kept as
    // text.
    EXPECT_EQ(FileAddressPath("file:///a%2"), std::nullopt);
    EXPECT_EQ(FileAddressPath("http:///a"), std::nullopt);
    // The second argument names characters to leave alone, here the slash. The others are encoded
    // byte by byte, so "ü" becomes its two UTF-8 bytes, C3 and BC.
    EXPECT_EQ(PercentEncode("/a b/ü?&=", "/"), "/a%20b/%C3%BC%3F%26%3D");
}

}  // namespace
}  // namespace tessaly
