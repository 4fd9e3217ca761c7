#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "services/remoteconfig/remote_config.hpp"

namespace ls::services {
namespace {

// A one-shot HTTP server on 127.0.0.1: answers the first request with `reply`, or holds the
// connection open without answering when `reply` is empty. `endless`: after the reply it sends
// body bytes until the client hangs up.
class OneShotServer {
 public:
  explicit OneShotServer(std::string reply, bool endless = false)
      : reply_(std::move(reply)), endless_(endless) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 1);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[2048];
      (void)::recv(c, buf, sizeof buf, 0);
      if (!reply_.empty()) {
        (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        const std::string chunk(64 * 1024, ' ');
        while (endless_ && !stop_ && ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
        }
      } else
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ::close(c);
    });
  }
  ~OneShotServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/rc.json"; }

 private:
  std::string reply_;
  bool endless_ = false;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string Http(int status, const std::string& body) {
  return "HTTP/1.0 " + std::to_string(status) +
         " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

TEST(RemoteConfigHttp, FetchesOverHttpAndReportsServerErrorsAndTimeOuts) {
  {
    OneShotServer s(Http(200, R"({"AdConfigParam": "{\"interGap\": 40}"})"));
    FetchResult r = FetchRemoteValues(s.url(), 5.0);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.values.at("AdConfigParam"), "{\"interGap\": 40}");
  }
  {
    OneShotServer s(Http(503, "busy"));
    FetchResult r = FetchRemoteValues(s.url(), 5.0);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("HTTP 503"), std::string::npos) << r.error;
  }
  {
    // The server never answers and holds the connection until it is destroyed, which happens only
    // after the fetch returns: without the time-out this would never end.
    OneShotServer s("");
    FetchResult r = FetchRemoteValues(s.url(), 0.3);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(s.url()), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Timeout"), std::string::npos) << r.error;
  }
}

// An answer without end (or just too long) stops at the cap and fails the fetch; memory stays
// bounded.
TEST(RemoteConfigHttp, AnAnswerPastTheCapFailsTheFetch) {
  {
    OneShotServer s("HTTP/1.0 200 X\r\nContent-Type: application/json\r\n\r\n{\"a\": \"", true);
    FetchResult r = FetchRemoteValues(s.url(), 20.0);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than 1 MiB"), std::string::npos) << r.error;
  }
  {
    // A declared length past the cap is refused before the body is read.
    OneShotServer s(Http(200, std::string(kMaxRemoteBodyBytes + 1, ' ')));
    FetchResult r = FetchRemoteValues(s.url(), 20.0);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than 1 MiB"), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace ls::services
