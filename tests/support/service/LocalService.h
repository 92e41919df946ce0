#pragma once

#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Date.h"
#include "platform/base/URL.h"
#include "tests/support/common/ChildProcess.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::test {

/// What the local service does with a request.
struct Answer {
  /// What waits for a `release`.
  enum class Hold { nothing, head, chunks };
  /// What happens when all has been sent. `cut` closes the connection beneath TLS, without the close_notify
  /// that ends a TLS session in order, as anyone on the path can.
  enum class Ending { end, stall, reset, truncate, cut };
  static constexpr int always = std::numeric_limits<int>::max();

  int status = 200;
  /// The content type is JSON unless they name another.
  std::map<std::string, std::string> headers;
  std::string body;
  /// Sends the body this many times over, as fast as the client takes it: a large file, or a long stream.
  std::size_t repeat = 1;
  /// In place of a body: sent one by one, in chunked encoding.
  std::optional<std::vector<std::string>> chunks;
  /// After the body, in chunked encoding: `bytes` made of `piece` over and over, made as they are sent and as
  /// fast as the client takes them. To a client that keeps a limit, a body without end.
  struct Fill {
    std::string piece = "x";
    std::size_t bytes = 0;
    /// Sent once the fill is: the end of a dense document whose bulk the fill is.
    std::string after;
  };
  std::optional<Fill> fill;
  /// Before each chunk.
  Seconds pause{0};
  Hold hold = Hold::nothing;
  /// Sent in place of an HTTP answer. Empty, the ending comes before any head.
  std::optional<std::string> raw;
  Ending ending = Ending::end;
  /// How many requests it serves.
  int times = 1;
};

struct RecordedRequest {
  struct Part {
    std::string name;
    /// A part has these two only if it is a file.
    std::optional<std::string> fileName;
    std::optional<std::string> type;
    std::string content;
  };

  std::string method;
  /// As they were sent, with their escapes.
  std::string path;
  std::string query;
  /// By lower-case name; repeated ones are joined with commas.
  std::map<std::string, std::string> headers;
  std::string body;
  /// Of a multipart form, as Node reads it; none if it cannot.
  std::vector<Part> parts;
  /// The same for the requests of one connection.
  std::int64_t connection = 0;
};

/// The AI, token and statistics services on one loopback port, over TLS, in a Node process. It sets
/// `SSL_CERT_FILE` to the root of its certificate, and the three URL settings. Callable from any thread.
///
/// Unscripted, it gives out the tokens "access-1" and "refresh-1" and so on, takes statistics, answers a new
/// response (streamed or not), the models and the balances to any bearer, and 404 to everything else.
class LocalService {
 public:
  enum class Recording { on, off };
  /// A self-signed certificate is its own root. Any other comes from a root made for it, which is valid now,
  /// and has the dates that its name says.
  enum class Certificate { selfSigned, issued, expired, notYetValid };

  explicit LocalService(Recording recording = Recording::on,
                        Certificate certificate = Certificate::selfSigned);
  explicit LocalService(Certificate certificate) : LocalService(Recording::on, certificate) {}

  /// The certificate names 127.0.0.1 alone, so `localhost` is a wrong host.
  const std::string& origin() const { return origin_; }
  /// The file of the root that its certificate comes from.
  const std::string& rootFile() const { return rootFile_; }
  URL url(std::string_view pathAndQuery = "") const;

  /// Answers the next request whose path begins with `prefix`. The oldest script that fits is used first.
  void script(std::string_view prefix, const Answer& answer);
  /// Lets `count` held heads or chunks go, now or when they come to wait.
  void release(int count = 1);

  /// The requests so far whose path begins with `prefix`. Each is recorded before it is answered.
  std::vector<RecordedRequest> requests(std::string_view prefix = "");
  /// How many answers have neither ended nor been abandoned by their client.
  std::int64_t openAnswers();

  struct Sending {
    /// Of all answers so far, that have left for their clients.
    std::int64_t bytes = 0;
    /// Writes that wait for their client to take what went before.
    std::int64_t waiting = 0;
  };
  Sending sending();

 private:
  std::string call(const std::string& command);

  TemporaryFolder folder_;
  std::mutex mutex_;
  ChildProcess process_;
  std::string origin_;
  std::string rootFile_;
};

}  // namespace quorvo::test
