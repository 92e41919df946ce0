/*
 * Checks the basic value types by their edge cases: Base64 padding, Unicode equality and repair,
 * URL parsing and escaping, random UUIDs, and errors that keep their type when caught and thrown
 * again.
 */
#include <gmock/gmock.h>

#include "platform/base/Base64.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/base/URL.h"
#include "platform/base/UUID.h"

namespace quorvo::platform {
namespace {

TEST(Base64, RoundTripsEveryPaddingAndRefusesAnythingElse) {
  // The texts cover two, one and no padding characters, and the last one also yields the '/' of
  // the standard alphabet.
  for (auto [bytes, text] :
       {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xFF\xFE\xFD", "Zm9v//79"}}) {
    EXPECT_EQ(base64Encode(bytes), text);
    EXPECT_EQ(base64Decode(text), Data(bytes));
  }
  for (auto text : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm 9", "Zm9v\n", "Zm-_"})
    EXPECT_FALSE(base64Decode(text)) << text;
}

TEST(Text, ComparesCanonicallyAndRepairsBadBytes) {
  EXPECT_TRUE(equalText("caf\u00E9", "cafe\u0301"));
  // Texts that compare equal must hash alike, or a hash table would keep both spellings.
  EXPECT_EQ(hashText("caf\u00E9"), hashText("cafe\u0301"));
  EXPECT_FALSE(equalText("cafe", "Cafe"));
  // In order: a byte that UTF-8 does not use, an overlong zero, a surrogate, and a sequence cut
  // short.
  for (auto bytes : {"\xFF", "\xC0\x80", "\xED\xA0\x80", "\xE2\x82"}) EXPECT_FALSE(isValidUTF8(bytes));
  EXPECT_EQ(repairedUTF8("a\xFF\u00E9"), "a\uFFFD\u00E9");
}

TEST(URL, ParsesAndTakesApart) {
  for (auto text : {"", "a b", "https://host/%zz", "http://[::1"}) EXPECT_FALSE(URL::parse(text)) << text;
  URL url = *URL::parse("HTTPS://me:pw@Host.example:8443/a%20b/ü/?q=1#top");
  EXPECT_EQ(url.scheme(), "https");
  EXPECT_EQ(url.host(), "host.example");
  EXPECT_EQ(url.port(), 8443);
  EXPECT_EQ(url.path(), "/a b/ü/");
  EXPECT_EQ(url.lastPathComponent(), "ü");
  EXPECT_EQ(url.query(), "q=1");
  EXPECT_EQ(URL::parse("http://[::1]/")->port(), std::nullopt);
  // Existing escapes such as %20 stay, while a stray % becomes %25. The first # starts the
  // fragment, so the second has to be escaped.
  EXPECT_EQ(URL::parseEscaping("data:,<a b='%20%'>#1#2")->absoluteString(),
            "data:,%3Ca%20b='%20%25'%3E#1%232");
}

TEST(URL, KeepsAppendedTextInItsPlace) {
  URLQueryItem items[] = {{"a&b", "c#d e+"}};
  // A segment is a single unit, so its slash becomes %2F and cannot climb a directory, whereas the
  // slash in "ai/v1" still separates. The query stays behind the path.
  URL url = URL::parse("https://host/?v=1")->appendingPathComponent("ai/v1").appendingPathSegment("../x?");
  EXPECT_EQ(url.appendingQueryItems(items).absoluteString(),
            "https://host/ai/v1/..%2Fx%3F?v=1&a%26b=c%23d%20e%2B");
  EXPECT_EQ(URL::fileURL("/tmp/a #%/b").path(), "/tmp/a #%/b");
}

TEST(UUID, IsRandomAndWellFormed) {
  EXPECT_THAT(makeUUIDString(),
              testing::MatchesRegex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"));
  EXPECT_NE(makeUUIDString(), makeUUIDString());
}

struct Oops : TypedError<Oops> {
  Oops() : TypedError("oops", 7, {{NSUnderlyingErrorKey, AnyError(Error("inner", 1))}}) {}
};

TEST(AnyError, KeepsTheTypeOfWhatWasThrown) {
  auto caught = [](auto exception) {
    try {
      throw exception;
    } catch (...) {
      return AnyError::current();
    }
  };
  EXPECT_TRUE(caught(Oops()).as<Oops>());
  // raise() must throw the original type, not a general Error, so that callers can catch it by
  // type.
  EXPECT_THROW(caught(Oops()).raise(), Oops);
  EXPECT_THROW(caught(std::range_error("far")).raise(), std::range_error);
  EXPECT_EQ(caught(std::range_error("far"))->localizedDescription(), "far");
  EXPECT_EQ(*caught(Oops()), Oops());
  // Equal domain and code are not enough: the plain Error lacks the type and the underlying error
  // of Oops.
  EXPECT_NE(Error("oops", 7), Oops());
  EXPECT_THAT(Oops().description(), testing::HasSubstr("NSUnderlyingError=Error Domain=inner Code=1"));
}

}  // namespace
}  // namespace quorvo::platform
