/*
 * Checks web requests, the opening of addresses in outside programs, and percent-encoding.
 * Requests run through a real WebClient against a local server with canned replies: Get starts a
 * transfer, WaitForResults waits for it to end, and Poll hands the result over, so the tests call
 * them in that order. The step that turns a transfer's ending into a WebResult is also fed
 * directly, with endings written by hand. Address opening is tested first in record-only mode and
 * then with a fake handler script, and both change settings outside the test object that must be
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/open_address.h"
#include "engine/net/url_escape.h"
#include "engine/net/web_client.h"
#include "engine/net/web_transfer.h"
#include "tests/support/fake_address_handler.h"
#include "tests/support/http_test_server.h"
#include "tests/support/loopback.h"

namespace engine {
namespace {

using test_support::HttpTestServer;

// 64 times the 1024-byte cap set in OutcomesOfAGet, so both big answers must run over it.
constexpr size_t kBigBody = 64 * 1024;

// The answers the client's outcomes are checked against; unlisted paths stay silent.
class TestServer : public HttpTestServer {
 public:
  TestServer() : HttpTestServer(Answers()) {}

 private:
  // Static because it is called to build the base class's argument, before any part of this object
  // exists.
  static Replies Answers() {
    const std::string big(kBigBody, 'x');
    return {
        {"/hello", Response("200 OK", "Content-Length: 5\r\n", "hello")},
        {"/missing", Response("404 Not Found", "Content-Length: 4\r\n", "nope")},
        {"/big", Response("200 OK", "Content-Length: " + std::to_string(big.size()) + "\r\n", big)},
        // No length announced: only counting what arrives can catch it.
        {"/big-unannounced", Response("200 OK", "", big)},
        {"/moved", Response("302 Found", "Location: /hello\r\nContent-Length: 0\r\n", "")},
        {"/moved-to-file", Response("302 Found", "Location: file:///etc/hostname\r\nContent-Length: 0\r\n", "")},
        {"/moved-forever", Response("302 Found", "Location: /moved-forever\r\nContent-Length: 0\r\n", "")},
    };
  }
};

// An upper limit for WaitForResults, not an expected time. It must stay far above the time-out of
// 1 in OutcomesOfAGet and far below the 3600 in the cancel test, where a transfer that is not
// aborted has to make the wait fail.
constexpr double kGenerousWait = 30;

// Starts all requests first, then waits once and polls once, so the wait has to last until the
// slowest has ended and a single Poll has to deliver the lot.
TEST(WebClientTest, OutcomesOfAGet) {
  TestServer server;
  ASSERT_NE(server.port(), 0);
  WebRequestOptions options;
  options.timeoutSeconds = 1;
  options.maxBodyBytes = 1024;
  // /moved needs one hop and gets through; /moved-forever points at itself and so uses up any
  // limit.
  options.maxRedirects = 3;

  struct Case {
    std::string url;
    bool ok;
    int status;
    std::string bodyOrError;  // the body when ok, a part of the error otherwise
  };
  // Status 0 means no HTTP answer came. A failure keeps the status that did arrive: 200 for a body
  // that grew too large, 302 for a redirect that was not followed. An empty last field means the
  // wording is left open.
  const std::vector<Case> cases = {
      {server.Url("/hello"), true, 200, "hello"},
      {server.Url("/missing"), false, 404, "404"},
      {server.Url("/silent"), false, 0, "timed out after 1 s"},
      {server.Url("/big"), false, 200, "larger than 1024 bytes"},
      {server.Url("/big-unannounced"), false, 200, "larger than 1024 bytes"},
      {server.Url("/moved"), true, 200, "hello"},
      {server.Url("/moved-to-file"), false, 302, ""},
      {server.Url("/moved-forever"), false, 302, ""},
      {"http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()) + "/", false, 0, ""},
      {"file:///etc/hostname", false, 0, "only http and https"},
      {"", false, 0, "only http and https"},
  };

  WebClient client;
  std::vector<WebRequest> requests;
  // No completion is passed; the kept handles are read afterwards and match the cases by index.
  for (const Case& c : cases) requests.push_back(client.Get(c.url, {}, options));
  ASSERT_TRUE(client.WaitForResults(kGenerousWait));
  client.Poll();

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.url);
    ASSERT_TRUE(requests[i].done());
    const WebResult& r = requests[i].result();
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.httpStatus, c.status);
    if (c.ok) {
      EXPECT_EQ(r.body, c.bodyOrError);
      EXPECT_TRUE(r.error.empty());
    } else {
      EXPECT_FALSE(r.error.empty());
      // Searching for an empty text succeeds at position 0, so rows without a wording rely on the
      // check above for a non-empty error.
      EXPECT_NE(r.error.find(c.bodyOrError), std::string::npos) << r.error;
      EXPECT_EQ(r.error.find("127.0.0.1"), std::string::npos) << "errors never name the address";
    }
  }
}

TEST(WebClientTest, CompletionsRunOnlyInsidePollOnTheCallingThread) {
  TestServer server;
  WebClient client;
  EXPECT_EQ(WebClient::Current(), &client);
  int calls = 0;
  std::thread::id ranOn;
  std::string body;
  // The locals are captured by reference, so they must still be alive when Poll runs the
  // completion.
  WebRequest request = client.Get(server.Url("/hello"), [&](const WebResult& r) {
    ++calls;
    ranOn = std::this_thread::get_id();
    body = r.body;
  });

  ASSERT_TRUE(client.WaitForResults(kGenerousWait));
  EXPECT_EQ(calls, 0) << "finished on the worker, but not handed over yet";
  EXPECT_FALSE(request.done());

  client.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(body, "hello");
  EXPECT_TRUE(request.done());
  // A completion is used up by the Poll that runs it; a second Poll must find nothing to deliver.
  client.Poll();
  EXPECT_EQ(calls, 1);
}

TEST(WebClientTest, CancelledRequestNeverCompletesAndFreesTheWorker) {
  TestServer server;
  WebClient client;
  WebRequestOptions patient;
  patient.timeoutSeconds = 3600;  // only the abort can end this transfer
  int calls = 0;
  WebRequest request = client.Get(server.Url("/silent"), [&](const WebResult&) { ++calls; }, patient);
  // Cancel settles the handle at once: done() and the error are set before any wait or Poll.
  request.Cancel();
  EXPECT_TRUE(request.done());
  EXPECT_FALSE(request.result().ok);
  EXPECT_EQ(request.result().error, "cancelled");

  // The server stays silent and the time-out is an hour, so this returns true only if the cancel
  // really ended the transfer.
  ASSERT_TRUE(client.WaitForResults(kGenerousWait));
  client.Poll();
  EXPECT_EQ(calls, 0);
  // The aborted transfer's own ending must not replace the result that Cancel wrote.
  EXPECT_EQ(request.result().error, "cancelled");
}

// How each transport's ending becomes a result: the browser's fetch reports endings the
// local server above cannot stage, such as a time-out after the status arrived.
TEST(WebClientTest, TransferOutcomes) {
  WebRequestOptions options;
  options.timeoutSeconds = 2.5;
  options.maxBodyBytes = 100;
  struct Case {
    const char* name;
    // Filled in the order status, over the cap, timed out, transport error, body.
    detail::TransferEnd end;
    bool ok;
    std::string error;
  };
  // The rows with two signs of trouble fix which one is named: an error status wins over the cap
  // (500), while the transport's own error wins over the status (503). A time-out is named even
  // after a 200.
  const std::vector<Case> cases = {
      {"complete 2xx", {204, false, false, "", "body"}, true, ""},
      {"error page", {404, false, false, "", "nope"}, false, "HTTP status 404"},
      {"error page over the cap", {500, true, false, "", ""}, false, "HTTP status 500"},
      {"body over the cap", {200, true, false, "", ""}, false, "response larger than 100 bytes"},
      {"time-out after the status", {200, false, true, "", ""}, false, "timed out after 2.5 s"},
      {"time-out before any answer", {0, false, true, "", ""}, false, "timed out after 2.5 s"},
      {"broken off with an error status", {503, false, false, "connection reset", ""}, false, "connection reset"},
      {"no connection", {0, false, false, "no connection", ""}, false, "no connection"},
      {"redirect not followed", {302, false, false, "", ""}, false, "unexpected HTTP status 302"},
      {"no status", {0, false, false, "", ""}, false, "unexpected HTTP status 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WebResult r = detail::TransferOutcome(c.end, options);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.httpStatus, c.end.httpStatus);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.body, c.ok ? c.end.body : "") << "a failure carries no body";
  }
}

// --- Opening addresses ----------------------------------------------------------------

TEST(OpenAddressTest, OnlyWellFormedHttpsAndMailtoAddressesAreOpened) {
  struct Case {
    std::string url;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"https://example.org/games?id=7#top", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:help@example.org", true},
      {"MailTo:help@example.org?subject=Hi%20there", true},
      {"http://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://x\n", false},
      {"https://x\r/y", false},
      {std::string("https://x\0y", 11), false},
      {"", false},
      {"https://", false},
      {"https:example.org", false},
      {"https:///path", false},
      {"mailto:", false},
      {"https://exa mple.org", false},
      {"https://example.org/%zz", false},
      {"https://example.org/%4", false},
      {"https://example.org/\xc3\xa9", false},
      {" https://example.org", false},
      {"-https://example.org", false},
      {"https://example.org/" + std::string(20000, 'a'), false},
  };

  std::vector<std::string> logged;
  // The sink writes into a local, so it has to be removed before this test returns.
  Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
  SetOpenAddressRecordOnly(true);
  ClearRecordedOpenedAddresses();
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsOpenableAddress(c.url), c.allowed);
    EXPECT_EQ(OpenAddress(c.url).state(), c.allowed ? AddressOpening::State::Opened : AddressOpening::State::Failed);
    if (c.allowed) expected.push_back(c.url);
  }
  // Compares text and order, so an accepted address must be recorded exactly as given, upper case
  // included.
  EXPECT_EQ(RecordedOpenedAddresses(), expected);
  ClearRecordedOpenedAddresses();
  SetOpenAddressRecordOnly(false);
  Log::SetSink(nullptr);
  for (const std::string& line : logged) EXPECT_EQ(line.find("example.org"), std::string::npos) << line;
}

TEST(OpenAddressTest, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
  // The script writes its argument count and first argument to a temporary name and then renames
  // it, so the result file appears only when complete.
  zindra::testing::FakeAddressHandler handler(
      "printf '%s\\n' \"$#\" \"$1\" > \"$ZINDRA_OPEN_OUT.tmp\" && mv \"$ZINDRA_OPEN_OUT.tmp\" \"$ZINDRA_OPEN_OUT\"");
  const std::filesystem::path out = handler.dir() / "args";
  ::setenv("ZINDRA_OPEN_OUT", out.c_str(), 1);

  // Through a shell, the $(...) would run and the ';' would end the command.
  const std::string url = "https://example.org/a;b?c=$(touch%20pwned)&d='e'*";
  // The variable naming the output file must be set before this call, since the handler inherits
  // its environment when started.
  EXPECT_EQ(zindra::testing::SettledState(OpenAddress(url)), AddressOpening::State::Opened);
  ::unsetenv("ZINDRA_OPEN_OUT");

  std::ifstream in(out);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// A machine without a browser or mail program: the player must be told, so the
// handler's own failure counts as much as one that cannot start.
TEST(OpenAddressTest, ReportsWhetherTheHandlerOpenedTheAddress) {
  struct Case {
    const char* what;
    std::string script;
    AddressOpening::State expected;
  };
  // A plain non-zero exit, a death by signal and a missing handler are separate ways to fail;
  // "kill -9 $$" makes the script's shell kill itself, so it has no exit code.
  const std::vector<Case> cases = {
      {"handler succeeds", "exit 0", AddressOpening::State::Opened},
      {"no tool for the address", "exit 3", AddressOpening::State::Failed},
      {"handler killed", "kill -9 $$", AddressOpening::State::Failed},
      {"no handler installed", "", AddressOpening::State::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zindra::testing::FakeAddressHandler handler(c.script);
    EXPECT_EQ(zindra::testing::SettledState(OpenAddress("https://example.org/")), c.expected);
  }
}

TEST(UrlEscapeTest, PercentEncodesEverythingButUnreservedCharacters) {
  struct Case {
    std::string text, encoded;
  };
  // Encoding goes byte by byte: the two UTF-8 bytes of one accented letter become two escapes,
  // %C3%A9. The last text needs its length, 2, because it starts with a zero byte.
  const std::vector<Case> cases = {
      {"", ""},
      {"Az09-._~", "Az09-._~"},
      {"a b", "a%20b"},
      {"x&y=z?#/%+", "x%26y%3Dz%3F%23%2F%25%2B"},
      {"line\r\nnext", "line%0D%0Anext"},
      {"\xc3\xa9", "%C3%A9"},
      {std::string("\0\x7f", 2), "%00%7F"},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;

  // Whatever a player types, the mail address built from it can be opened.
  const std::string mail = "mailto:help@example.org?subject=" + PercentEncode("Level 3 & stars?") +
                           "&body=" + PercentEncode("It froze\r\nwhen I tapped \"Play\" \x01\xff");
  // Control and non-ASCII bytes such as \x01 and \xff are refused raw but accepted as %01 and %FF,
  // which ties the two functions together.
  EXPECT_TRUE(IsOpenableAddress(mail));
}

}  // namespace
}  // namespace engine
