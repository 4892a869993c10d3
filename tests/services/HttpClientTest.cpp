// The HTTP client against a real loopback HTTPS server: exact exchanges, main-thread delivery, failures.
#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"
#include "tests/services/TempDir.h"
#include "tests/services/TestHttpsServer.h"
#include "tests/support/QelPuzzleTestCaseName.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// What the echo server saw, read back from the body of its answer.
struct Echo {
    std::string requestLine;
    std::vector<std::string> headers;
    std::string body;
};

Echo parseEcho(const std::string& answer) {
    Echo echo;
    const auto split = answer.find("\n\n");
    if (split == std::string::npos) {
        ADD_FAILURE() << "not an echo: " << answer;
        return echo;
    }
    echo.body = answer.substr(split + 2);
    std::size_t start = 0;
    while (start < split) {
        const auto end = std::min(answer.find('\n', start), split);
        (start == 0 ? echo.requestLine : echo.headers.emplace_back()) = answer.substr(start, end - start);
        start = end + 1;
    }
    return echo;
}

// True when `wanted` appears in `lines` in the same order, other lines allowed in between.
bool containsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) {
            return false;
        }
        ++at;
    }
    return true;
}

bool containsIgnoringCase(std::string text, std::string part) {
    const auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(text);
    lower(part);
    return text.find(part) != std::string::npos;
}

// A loopback port nobody listens on.
int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<qeltest::TempDir>();
        server_ = std::make_unique<qeltest::TestHttpsServer>(dir_->path());
    }
    static void TearDownTestSuite() {
        server_.reset();
        dir_.reset();
    }

    static HttpClient::Settings trusting() { return {server_->certificatePath().string()}; }

    static HttpRequest get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }

    // Sends the request and dispatches until its response arrives.
    static HttpResponse perform(HttpClient& client, HttpRequest request) {
        std::optional<HttpResponse> result;
        request.callback = [&](const HttpResponse& response) { result = response; };
        client.send(std::move(request));
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!result && std::chrono::steady_clock::now() < deadline) {
            client.waitForResponses(100ms);
            client.dispatchResponses();
        }
        if (!result) {
            ADD_FAILURE() << "no response within 20 s";
            return {};
        }
        return *result;
    }

    static inline std::unique_ptr<qeltest::TempDir> dir_;
    static inline std::unique_ptr<qeltest::TestHttpsServer> server_;
};

struct Exchange {
    const char* name;
    HttpRequest::Method method;
    std::string path;
    std::vector<std::string> headers;
    std::string body;
    std::string expectedRequestLine;
    std::string expectedBody;
};

const Exchange kExchanges[] = {
    {"PostWithJson", HttpRequest::Method::Post, "/saveData",
     {"Content-Type: application/json; charset=utf-8", "Authorization: Basic dXNlcjpwYXNzOndvcmQ=",
      "Accept: application/json", "X-Spacing: a  b\tc"},
     "{\"appId\":\"qel\",\"fbId\":\"10\\\"2\",\"hints\":7,\"lvl\":[3,10],\"name\":\"J\xC3\xBCrgen\"}",
     "POST /saveData",
     "{\"appId\":\"qel\",\"fbId\":\"10\\\"2\",\"hints\":7,\"lvl\":[3,10],\"name\":\"J\xC3\xBCrgen\"}"},
    {"GetIgnoresBody", HttpRequest::Method::Get, "/getData?fbId=1%202", {"X-Only: one"}, "not sent",
     "GET /getData?fbId=1%202", ""},
};

class HttpClientExchangeTest : public HttpClientTest, public ::testing::WithParamInterface<Exchange> {};

TEST_P(HttpClientExchangeTest, RequestArrivesExactlyAsSent) {
    const Exchange& exchange = GetParam();
    HttpClient client(trusting());
    HttpRequest request = get(server_->url(exchange.path));
    request.method = exchange.method;
    request.headers = exchange.headers;
    request.body = exchange.body;
    request.tag = "write";
    const HttpResponse response = perform(client, request);

    EXPECT_TRUE(response.succeeded) << response.errorText;
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(response.errorText, "");
    EXPECT_EQ(response.tag, "write");
    const Echo echo = parseEcho(response.body);
    EXPECT_EQ(echo.requestLine, exchange.expectedRequestLine);
    EXPECT_TRUE(containsInOrder(echo.headers, exchange.headers)) << ::testing::PrintToString(echo.headers);
    EXPECT_EQ(echo.body, exchange.expectedBody);
    EXPECT_TRUE(containsInOrder(response.headers,
                                {"X-Echo-Body-Length: " + std::to_string(exchange.expectedBody.size())}))
        << ::testing::PrintToString(response.headers);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, HttpClientExchangeTest, ::testing::ValuesIn(kExchanges),
                         QelPuzzleTestCaseName());

TEST_F(HttpClientTest, CallbackRunsOnlyInsideDispatchOnTheDispatchingThread) {
    HttpClient client(trusting());
    int calls = 0;
    std::thread::id callbackThread;
    HttpRequest request = get(server_->url("/reachability"));
    request.callback = [&](const HttpResponse& response) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_TRUE(response.succeeded) << response.errorText;
    };
    client.send(std::move(request));
    EXPECT_TRUE(client.hasPending());

    ASSERT_TRUE(client.waitForResponses(20s));
    EXPECT_EQ(calls, 0) << "a finished response waits for dispatch";
    EXPECT_TRUE(client.hasPending());

    EXPECT_EQ(client.dispatchResponses(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_FALSE(client.hasPending());
    EXPECT_EQ(client.dispatchResponses(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ErrorStatusFailsButKeepsCodeAndBody) {
    HttpClient client(trusting());
    const HttpResponse response = perform(client, get(server_->url("/status/404")));
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.responseCode, 404);
    EXPECT_EQ(parseEcho(response.body).requestLine, "GET /status/404");
    EXPECT_EQ(response.errorText, "HTTP status 404");
}

TEST_F(HttpClientTest, UnansweredRequestEndsInTimeout) {
    HttpClient client(trusting());
    HttpRequest request = get(server_->url("/hang"));
    request.totalTimeout = 300ms;
    const HttpResponse response = perform(client, request);
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.responseCode, 0);
    EXPECT_TRUE(containsIgnoringCase(response.errorText, "timed out")) << response.errorText;
}

// The host a request was sent to is the only one a redirect may lead to, and only when the request
// says so: an identity or credential in a request must not reach anyone else.
TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToTheSameHostAndOnlyWhenAsked) {
    const auto redirect = [](std::string to) { return server_->url("/redirect/307?to=" + to); };
    const std::string sameHost = server_->url("/echo");
    const struct {
        const char* name;
        HttpRequest::Redirects redirects;
        std::string url;
        bool followed;
    } cases[] = {
        {"none followed", HttpRequest::Redirects::None, redirect(sameHost), false},
        {"same host", HttpRequest::Redirects::SameHost, redirect(sameHost), true},
        {"another host name", HttpRequest::Redirects::SameHost,
         redirect("https://localhost:" + std::to_string(server_->port()) + "/echo"), false},
        {"another port", HttpRequest::Redirects::SameHost,
         redirect("https://127.0.0.1:" + std::to_string(closedPort()) + "/echo"), false},
        {"plain http", HttpRequest::Redirects::SameHost,
         redirect("http://127.0.0.1:" + std::to_string(server_->port()) + "/echo"), false},
        {"a loop", HttpRequest::Redirects::SameHost, server_->url("/redirect/308"), false},
    };
    HttpClient client(trusting());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = get(c.url);
        request.method = HttpRequest::Method::Post;
        request.body = R"({"fbId":"10157"})";
        request.redirects = c.redirects;
        const HttpResponse response = perform(client, request);
        EXPECT_EQ(response.succeeded, c.followed) << response.errorText;
        if (c.followed) {
            const Echo echo = parseEcho(response.body);
            EXPECT_EQ(echo.requestLine, "POST /echo");
            EXPECT_EQ(echo.body, R"({"fbId":"10157"})");
        } else {
            // The redirect's own answer ends the request: no other host was asked.
            EXPECT_GE(response.responseCode, 307);
            EXPECT_LE(response.responseCode, 308);
            EXPECT_TRUE(containsIgnoringCase(response.errorText, "redirect")) << response.errorText;
        }
    }
}

// Each request names the largest answer it takes, and the transfer stops when more comes, whether
// the length was announced or not.
TEST_F(HttpClientTest, AnAnswerLargerThanTheRequestsLimitFailsAndIsNotKept) {
    constexpr std::size_t kLimit = 64 * 1024;
    const struct {
        std::string path;
        bool succeeded;
    } cases[] = {
        {"/bytes/" + std::to_string(kLimit), true},
        {"/stream/" + std::to_string(kLimit), true},
        {"/bytes/" + std::to_string(kLimit + 1), false},
        {"/stream/" + std::to_string(kLimit + 1), false},
        {"/stream/200000000", false},
    };
    HttpClient client(trusting());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest request = get(server_->url(c.path));
        request.maxBodyBytes = kLimit;
        const HttpResponse response = perform(client, request);
        EXPECT_EQ(response.succeeded, c.succeeded) << response.errorText;
        if (c.succeeded) {
            EXPECT_EQ(response.body, std::string(kLimit, 'x'));
        } else {
            EXPECT_EQ(response.body, "");
            EXPECT_EQ(response.errorText, "response body larger than 65536 bytes");
        }
    }
}

struct Refusal {
    const char* name;
    bool trustTestCertificate;
    // The URL, given the server's port.
    std::string (*url)(int port);
    std::vector<std::string> headers;
    const char* errorMentions;
};

const Refusal kRefusals[] = {
    {"UntrustedCertificate", false, [](int port) { return "https://127.0.0.1:" + std::to_string(port) + "/"; },
     {}, "certificate"},
    {"HostNameNotInCertificate", true, [](int port) { return "https://localhost:" + std::to_string(port) + "/"; },
     {}, "certificate"},
    {"ConnectionRefused", true, [](int) { return "https://127.0.0.1:" + std::to_string(closedPort()) + "/"; },
     {}, "connect"},
    {"HeaderWithLineBreak", true, [](int port) { return "https://127.0.0.1:" + std::to_string(port) + "/"; },
     {"X-Note: a\r\nX-Injected: yes"}, "line break"},
    {"UnsupportedScheme", true, [](int port) { return "ftp://127.0.0.1:" + std::to_string(port) + "/"; },
     {}, "ftp"},
    {"MalformedUrl", true, [](int) { return std::string("https://bad host name/"); }, {}, "url"},
};

class HttpClientRefusalTest : public HttpClientTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HttpClientRefusalTest, FailsWithoutAnAnswer) {
    const Refusal& refusal = GetParam();
    HttpClient client(refusal.trustTestCertificate ? trusting() : HttpClient::Settings{});
    HttpRequest request = get(refusal.url(server_->port()));
    request.headers = refusal.headers;
    request.tag = "read";
    const HttpResponse response = perform(client, request);
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.responseCode, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(response.tag, "read");
    EXPECT_TRUE(containsIgnoringCase(response.errorText, refusal.errorMentions)) << response.errorText;
}

INSTANTIATE_TEST_SUITE_P(Refusals, HttpClientRefusalTest, ::testing::ValuesIn(kRefusals),
                         QelPuzzleTestCaseName());

TEST_F(HttpClientTest, SlowRequestDoesNotHoldUpOthers) {
    HttpClient client(trusting());
    bool slowAnswered = false;
    HttpRequest slow = get(server_->url("/hang"));
    slow.callback = [&](const HttpResponse&) { slowAnswered = true; };
    client.send(std::move(slow));

    const HttpResponse fast = perform(client, get(server_->url("/fast")));
    EXPECT_TRUE(fast.succeeded) << fast.errorText;
    EXPECT_FALSE(slowAnswered);
    EXPECT_TRUE(client.hasPending());
}

TEST_F(HttpClientTest, ShutdownDropsUnansweredAndUndispatchedRequests) {
    engine::Log::setEchoToStderr(false);
    HttpClient client(trusting());
    int calls = 0;
    const auto counting = [&](std::string path) {
        HttpRequest request = get(server_->url(path));
        request.callback = [&](const HttpResponse&) { ++calls; };
        return request;
    };
    client.send(counting("/hang"));
    client.send(counting("/answered"));
    ASSERT_TRUE(client.waitForResponses(20s));

    client.shutdown();
    EXPECT_FALSE(client.hasPending());
    EXPECT_EQ(client.dispatchResponses(), 0u);
    client.send(counting("/after"));
    EXPECT_FALSE(client.hasPending());
    EXPECT_EQ(client.dispatchResponses(), 0u);
    EXPECT_EQ(calls, 0);
    const auto lines = engine::Log::lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("shutting down with 2 request(s) unanswered") != std::string::npos;
    }));
    engine::Log::setEchoToStderr(true);
}

}  // namespace
