/*
 * Runs BusConnection against a private bus, with servers and clients in one process. A call goes
 * through the bus to a handler on the server's connection, and its reply or error comes back to
 * the waiting caller or callback. The tests cover values and limits, the passing of names between
 * owners, forged replies, and a bus that freezes or dies. Handlers run on other threads, so
 * results come back through shared promises and atomics. Where order matters, a round trip such as
 * GetId makes sure that the bus has handled what the same connection sent before.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <future>

#include "platform/application/ExitHold.h"
#include "platform/base/Limits.h"
#include "platform/bus/BusConnection.h"
#include "tests/support/agent/DevelopmentAgent.h"
#include "tests/support/agent/Impostor.h"
#include "tests/support/bus/PrivateBus.h"
#include "tests/support/common/ThreadLimit.h"
#include "tests/support/common/Waiting.h"

namespace quorvo::platform {
namespace {

using namespace std::chrono_literals;
using test::eventually;
using test::thrownBy;

constexpr char name[] = "test.Peer";
constexpr char agentName[] = "com.quorvo.ProvisioningService";
// An upper bound for steps that should succeed, not an expected duration.
constexpr Seconds patience = 20s;

BusCall callOf(std::string method, BusValues arguments = {}) {
  // The same string serves as the destination and as the interface.
  return {name, "/test", name, std::move(method), std::move(arguments)};
}

/// Asks the development agent whether it is there.
BusCall checkOf(std::string destination) {
  // The destination is a parameter so that a test can address the agent by its well-known name or
  // by its unique one.
  return {std::move(destination),
          "/com/quorvo/ProvisioningService",
          agentName,
          "checkConnectionWithCallback",
          {BusValue::dictionary({})}};
}

// Goes to the bus itself, and has to be sent by the connection that is to give up the name.
BusCall releaseOf(std::string name) { return callToBus("ReleaseName", {BusValue::string(std::move(name))}); }

void serve(BusConnection& connection, std::vector<BusMethod> methods) {
  // The object is in place before the name is requested, so whoever finds the name also finds the
  // methods. A connection that asks for a taken name waits in line for it, which later tests rely
  // on.
  connection.serve({"/test", name, std::move(methods)});
  connection.requestName(name, patience);
}

std::string refusalOf(BusConnection& connection, BusCall call, Seconds limit = patience) {
  return thrownBy<BusError>([&] { connection.callAndWait(call, limit); }).name();
}

TEST(BusConnection, CarriesEveryKindOfValue) {
  // Chosen where coding could go wrong: integers beyond 32 signed bits, text with a newline and a
  // non-ASCII letter, empty containers, and nested ones. The bytes are given with their length, as
  // the literal would otherwise end at its zero.
  const BusValues values = {
      BusValue::boolean(true),
      BusValue::int64(-5'000'000'000),
      BusValue::uint32(4'000'000'000),
      BusValue("n", std::int64_t{-3}),
      BusValue("d", 0.5),
      BusValue::strings({"ä\n", ""}),
      BusValue::structure(
          {BusValue::objectPath("/a"), BusValue::bytes({}), BusValue::bytes(Data({"\0\xff", 2}))}),
      BusValue::stringDictionary({{"key", "value"}}),
      BusValue::dictionary({{"inner", BusValue::dictionary({})}}),
  };
  std::vector<std::string> parameters;
  // The server declares the signatures of the very values that are sent, so the call passes the
  // check of its arguments.
  for (const BusValue& value : values) parameters.push_back(value.signature());

  // Declared before the connections, so that it is destroyed after them.
  test::PrivateBus bus;
  auto received = std::make_shared<std::promise<BusValues>>();
  BusConnection server, client;
  serve(server,
        {{"take", parameters, [received](const BusValues& arguments) { received->set_value(arguments); }}});
  client.callAndWait(callOf("take", values), patience);
  EXPECT_EQ(received->get_future().get(), values);
}

TEST(BusConnection, RefusesBadCallsAndStaysUsable) {
  test::PrivateBus bus;
  BusConnection server, client;
  // Nobody owns the name yet, so this refusal comes from the bus and not from a peer.
  EXPECT_EQ(refusalOf(client, callOf("take")), BusError::serviceUnknown);
  // The text of "refuse" holds a byte that is not UTF-8, which D-Bus strings cannot carry, yet the
  // error's name must still arrive. An exception that is no BusError arrives as BusError::failed.
  serve(server, {{"take", {"s"}, [](const BusValues&) {}},
                 {"refuse", {}, [](const BusValues&) { throw BusError("test.Refused", "Not \xff."); }},
                 {"break", {}, [](const BusValues&) { throw std::runtime_error("broken"); }}});

  // Bad UTF-8, an embedded zero and a malformed path are not valid in a D-Bus message. They must
  // be refused for that call alone, without costing the connection.
  for (auto [call, refusal] : std::vector<std::pair<BusCall, std::string>>{
           {callOf("other"), BusError::unknownMethod},
           {callOf("take"), BusError::invalidArgs},
           {callOf("take", {BusValue::string("\xff")}), BusError::invalidArgs},
           {callOf("take", {BusValue::string({"a\0b", 3})}), BusError::invalidArgs},
           {callOf("take", {BusValue::objectPath("no path")}), BusError::invalidArgs},
           {callOf("refuse"), "test.Refused"},
           {callOf("break"), BusError::failed}})
    EXPECT_EQ(refusalOf(client, call), refusal) << call.method;
  client.callAndWait(callOf("take", {BusValue::string("fine")}), patience);

  // An independent client has to understand the introspection data and list "take" with its
  // argument "s".
  test::ChildProcess stockClient({"busctl", "--user", "introspect", name, "/test"});
  EXPECT_THAT(stockClient.readAll(), testing::ContainsRegex(R"(\.take +method +s )"));
}

TEST(BusConnection, RefusesAMessageWhoseValuesWouldTakeFarMoreMemoryThanItBrought) {
  constexpr std::size_t count = 200'000;
  test::PrivateBus bus;
  BusConnection server, client;
  serve(server,
        {{"strings", {"as"}, [](const BusValues&) {}}, {"variants", {"av"}, [](const BusValues&) {}}});

  const BusValues variants(count, BusValue::variant(BusValue::boolean(false)));
  // An empty string and a boolean variant each take 8 bytes in the message, about 1.6 MB for
  // 200,000, but far more as objects in memory.
  for (const BusCall& packed : {callOf("strings", {BusValue::strings(std::vector<std::string>(count))}),
                                callOf("variants", {BusValue::array("v", variants)})})
    EXPECT_EQ(refusalOf(client, packed), BusError::limitsExceeded) << packed.method;
  // A name of 21 characters takes 28 bytes with its length, final zero and padding, about 5.6 MB
  // in all. This larger message passes, so neither the count nor the size alone decides.
  const std::vector<std::string> fileNames(count, "IMG_20240101_0001.jpg");
  client.callAndWait(callOf("strings", {BusValue::strings(fileNames)}), patience);
}

TEST(BusConnection, SendsNoMessageThatABusWouldDropItsConnectionForAndGoesOn) {
  test::PrivateBus bus(test::PrivateBus::Limits::daemon);
  auto taken = std::make_shared<std::atomic<int>>(0);
  BusConnection server, client;
  serve(server, {{"take", {"s"}, [taken](const BusValues&) { ++*taken; }}});
  auto callOfLength = [](std::size_t length) {
    return callOf("take", {BusValue::string(std::string(length, 'x'))});
  };
  // The header of such a call, and the length of its text, take less than 128 bytes.
  client.callAndWait(callOfLength(mostSentMessageBytes - 128), patience);

  auto tooLarge = std::make_shared<std::promise<BusReply>>();
  auto ordinary = std::make_shared<std::promise<BusReply>>();
  auto bounce = std::make_shared<std::promise<std::string>>();
  // The text alone is as long as the limit for the whole message, so with its header the call
  // exceeds it.
  client.call(callOfLength(mostSentMessageBytes),
              [tooLarge](BusReply reply) { tooLarge->set_value(std::move(reply)); });
  // A one-way message has no reply, so its refusal is reported through the error callback.
  client.send(callOfLength(mostSentMessageBytes),
              [bounce](const BusError& error) { bounce->set_value(error.name()); });
  // Queued right behind the two refused messages, this shows that they do not block or break the
  // connection.
  client.call(callOfLength(1), [ordinary](BusReply reply) { ordinary->set_value(std::move(reply)); });
  BusReply refusal = tooLarge->get_future().get();
  ASSERT_FALSE(refusal);
  EXPECT_EQ(refusal.error().name(), BusError::limitsExceeded);
  EXPECT_THAT(refusal.error().localizedDescription(), testing::HasSubstr("too large for the session bus"));
  EXPECT_EQ(bounce->get_future().get(), BusError::limitsExceeded);
  EXPECT_TRUE(ordinary->get_future().get());
  // The call just below the limit and the one of a single character arrived. The two large ones
  // did not.
  EXPECT_EQ(*taken, 2);
  EXPECT_TRUE(client.isConnected());
}

TEST(BusConnection, PassesANameToTheNextInLine) {
  test::PrivateBus bus;
  auto changes = std::make_shared<std::atomic<int>>(0);
  auto secondsCalls = std::make_shared<std::atomic<int>>(0);
  BusConnection second, client;
  Subscription watch =
      client.subscribe(BusMatch::ownerChanges(name), [changes](const BusMessage&) { ++*changes; });
  // The bus handles the messages of one connection in order, so after this round trip the
  // subscription is in force and the first change of owner cannot be missed.
  client.callAndWait(callToBus("GetId"), patience);
  {
    BusConnection first;
    serve(first, {{"take", {}, [](const BusValues&) {}}});
    // The first connection owns the name, so this one waits in line until the end of the block
    // destroys the first.
    serve(second, {{"take", {}, [secondsCalls](const BusValues&) { ++*secondsCalls; }}});
    client.callAndWait(callOf("take"), patience);
  }
  // One change is from no owner to the first, the other from the first to the second. Waiting for
  // both keeps the next call from going out too early.
  ASSERT_TRUE(eventually([&] { return *changes == 2; }));
  client.callAndWait(callOf("take"), patience);
  // The call inside the block went to the first connection, so the second has seen just the later
  // one.
  EXPECT_EQ(*secondsCalls, 1);
}

TEST(BusConnection, TakesTheReplyOfTheCalleeAloneAndNotAThirdPeersThatCameFirst) {
  test::PrivateBus bus;
  test::DevelopmentAgent agent;
  test::Impostor impostor(agentName);
  // The agent holds its answer back until release(), which lets the forged reply arrive first.
  agent.script("checkConnectionWithCallback", R"({"hold": true})");
  BusConnection client;
  const std::string owner =
      client.callAndWait(callToBus("GetNameOwner", {BusValue::string(agentName)}), patience)
          .expect("s")[0]
          .asString();

  // Both ways of addressing are tried: the well-known name, whose owner the client has to find
  // out, and the owner's unique name.
  for (const std::string& destination : {std::string(agentName), owner}) {
    // The forgeries are an ordinary reply and an error. The first says that connected is false
    // while the agent says true, so the value tells them apart.
    for (const char* forgery :
         {R"({"reply": {"connected": false}})", R"({"busError": "org.freedesktop.DBus.Error.NoReply"})"}) {
      impostor.forge("checkConnectionWithCallback", forgery);
      // The count belongs to the whole process, so it is read before the call. One more than this
      // means that the forgery has arrived and been set aside.
      const std::uint64_t strays = BusConnection::strayReplies();
      const std::size_t earlier = agent.count("checkConnectionWithCallback");
      auto answered = std::make_shared<std::promise<BusReply>>();
      std::future<BusReply> reply = answered->get_future();
      client.call(checkOf(destination),
                  [answered](BusReply answer) { answered->set_value(std::move(answer)); });
      ASSERT_TRUE(eventually([&] { return BusConnection::strayReplies() == strays + 1; })) << destination;
      // The agent answers only the calls that it holds by then.
      ASSERT_TRUE(eventually([&] { return agent.count("checkConnectionWithCallback") == earlier + 1; }));
      agent.release();
      ASSERT_EQ(reply.wait_for(patience), std::future_status::ready);
      BusReply answer = reply.get();
      ASSERT_TRUE(answer) << answer.error().name();
      // The bus itself fills in the sender, so a peer cannot forge it.
      EXPECT_EQ(answer->sender, owner);
      EXPECT_TRUE(answer->expect("a{sv}")[0].find("connected")->asBoolean()) << destination << " " << forgery;
    }
  }
}

TEST(BusConnection, TakesTheReplyOfWhoOwnedTheNameWhenTheCallLeftOrTookItWhileTheCallWaited) {
  test::PrivateBus bus;
  auto nextsCalls = std::make_shared<std::atomic<int>>(0);
  BusConnection client;
  // Shared so that the handler of "passOn" can hold a weak reference. A strong one would have the
  // connection own itself through its handler.
  auto next = std::make_shared<BusConnection>();
  serve(client, {{"take", {}, [](const BusValues&) {}}});
  serve(*next, {{"take", {}, [nextsCalls](const BusValues&) { ++*nextsCalls; }},
                {"passOn", {}, [next = std::weak_ptr(next)](const BusValues&) {
                   if (auto connection = next.lock())
                     connection->send(releaseOf(name), [](const BusError&) {});
                 }}});
  // The client owns the name and calls itself, so the sender of this reply is its own unique name.
  std::string self = client.callAndWait(callOf("take"), patience).sender;

  // The bus passes the name on before it passes the call, and tells of that before the new owner can answer.
  client.send(releaseOf(name), [](const BusError& error) {
    ADD_FAILURE() << error.name() << ": " << error.localizedDescription();
  });
  EXPECT_NE(client.callAndWait(callOf("take"), patience).sender, self);
  EXPECT_EQ(*nextsCalls, 1);

  // The owner passes the name on before it answers.
  client.requestName(name, patience);
  // The client stands in line again, so the release in the handler gives it the name before the
  // answer comes. The reply must still be taken from the connection that owned the name when the
  // call left.
  EXPECT_NE(client.callAndWait(callOf("passOn"), patience).sender, self);
  EXPECT_EQ(client.callAndWait(callOf("take"), patience).sender, self);
  // The last "take" went back to the client, so the count has not moved.
  EXPECT_EQ(*nextsCalls, 1);
}

TEST(BusConnection, TakesNoReplyFromOneThatTookTheNameAfterTheCallWentToItsOwner) {
  test::PrivateBus bus;
  test::Impostor impostor(name);
  // The forged reply carries a string, while the real one has no arguments. The signature checked
  // at the end therefore shows which was taken.
  impostor.forge("hold", R"({"signature": "s", "body": ["forged"], "asOwner": true})");
  auto isHolding = std::make_shared<std::atomic<bool>>(false);
  std::promise<void> release;
  BusConnection owner, client;
  // The owner's thread waits in the handler, as a busy owner's would: what it sends leaves from the test's.
  serve(owner, {{"hold", {}, [isHolding, released = release.get_future().share()](const BusValues&) {
                   *isHolding = true;
                   released.wait();
                 }}});
  // Comes after serve(), so that the owner already has the name and the impostor is next in line.
  impostor.queueForName();

  auto answered = std::make_shared<std::promise<BusReply>>();
  std::future<BusReply> reply = answered->get_future();
  client.call(callOf("hold"), [answered](BusReply answer) { answered->set_value(std::move(answer)); });
  // The handler is running, so the call has reached the owner before the name changes hands.
  ASSERT_TRUE(eventually([&] { return isHolding->load(); }));
  // Once the daemon has handled what the client sent after the call, the owner it went to is settled: a
  // change of owner that the client hears of before then may have come first.
  client.callAndWait(callToBus("GetId"), patience);
  // As an agent that lets another replace it: the next in line takes the name, and answers the call.
  const std::uint64_t strays = BusConnection::strayReplies();
  owner.send(releaseOf(name), [](const BusError& error) {
    ADD_FAILURE() << error.name() << ": " << error.localizedDescription();
  });
  // The forgery must be counted as stray while the call is still open. The real answer cannot come
  // yet, as the handler is still blocked.
  EXPECT_TRUE(eventually([&] { return BusConnection::strayReplies() == strays + 1; }))
      << "the forgery was taken";
  release.set_value();

  ASSERT_EQ(reply.wait_for(patience), std::future_status::ready);
  BusReply answer = reply.get();
  ASSERT_TRUE(answer) << answer.error().name();
  EXPECT_EQ(signatureOf(answer->arguments), "");
  // The owner's thread, free again, hears that the release arrived; else it would fail with the connection.
  owner.callAndWait(callToBus("GetId"), patience);
}

TEST(BusConnection, TakesTheReplyOfAServiceThatTheBusStartsForTheCall) {
  const std::string agentScript = QUORVO_SOURCE_DIR "/tests/support/agent/development-agent.js";
  // The bus is given a command for the agent's name. Nobody owns that name when the call leaves,
  // so the owner appears while the call is waiting.
  test::PrivateBus bus(
      test::PrivateBus::Limits::desktop,
      {{agentName,
        {"/usr/bin/env", "node", "-e", "require(process.argv[1]).DevelopmentAgent.start()", agentScript}}});
  BusConnection client;
  BusMessage reply = client.callAndWait(checkOf(agentName), patience);
  EXPECT_TRUE(reply.expect("a{sv}")[0].find("connected")->asBoolean());
  // Calling the unique name reaches the same process, which shows that the first reply came from
  // the service that was started.
  EXPECT_EQ(client.callAndWait(checkOf(reply.sender), patience).sender, reply.sender);
}

TEST(BusConnection, HoldsOneWayMessagesForAFrozenBusAndDeliversThemInOrder) {
  constexpr std::int64_t count = 5000;
  test::PrivateBus bus;
  auto next = std::make_shared<std::atomic<std::int64_t>>(0);
  BusConnection server;
  // Each message carries its number, and the handler compares it with the count so far, so a lost,
  // repeated or reordered message fails.
  serve(server,
        {{"take", {"x"}, [next](const BusValues& values) { EXPECT_EQ(values[0].asInteger(), (*next)++); }}});

  bus.freeze();
  // Made while the bus is frozen, so the constructor must not depend on an answer from it.
  BusConnection client;
  // Each error callback holds a copy, so a use count of 1 at the end means that all 5000 callbacks
  // have been released.
  auto captured = std::make_shared<int>();
  for (std::int64_t number = 0; number < count; ++number)
    client.send(callOf("take", {BusValue::int64(number)}), [captured](const BusError&) { ADD_FAILURE(); });
  EXPECT_EQ(refusalOf(client, callToBus("GetId"), 10ms), BusError::timeout);
  // The waiting messages hold the exit. Without that, a process that ends now would lose them.
  EXPECT_FALSE(ExitHold::awaitAll(0s));

  bus.thaw();
  EXPECT_TRUE(ExitHold::awaitAll(patience));
  EXPECT_TRUE(eventually([&] { return *next == count && captured.use_count() == 1; }));
}

TEST(BusConnection, TellsOfBouncesAndOfALostBus) {
  test::PrivateBus bus;
  auto disconnections = std::make_shared<std::atomic<int>>(0);
  std::promise<std::string> bounce, failure;
  BusConnection client([disconnections] { ++*disconnections; });
  client.send(callOf("take"), [&](const BusError& error) { bounce.set_value(error.name()); });
  EXPECT_EQ(bounce.get_future().get(), BusError::serviceUnknown);

  // Frozen first, so that the bus cannot answer that the name is unknown before it is killed. The
  // pending call then has to fail through the loss of the connection.
  bus.freeze();
  client.call(callOf("take"), [&](const BusReply& reply) { failure.set_value(reply.error().name()); });
  bus.kill();
  failure.get_future().wait();
  ASSERT_TRUE(eventually([&] { return *disconnections == 1; }));
  EXPECT_FALSE(client.isConnected());
  // A lost connection does not come back: later calls on it fail at once with the same error, and
  // so does a new connection while there is no bus.
  EXPECT_EQ(refusalOf(client, callOf("take")), BusError::disconnected);
  EXPECT_EQ(thrownBy<BusError>([] { BusConnection(); }).name(), BusError::disconnected);
}

TEST(BusConnection, IsRefusedWithTheCauseWithoutAThreadAndMadeOnceThereIsOne) {
  test::ThreadLimit limit;
  if (limit.unavailable()) GTEST_SKIP() << *limit.unavailable();
  test::PrivateBus bus;
  // The bus is up before the limit takes hold, so the refusal below comes from the missing thread
  // and not from a missing bus.
  limit.hold();
  auto error = thrownBy<BusError>([] { BusConnection(); });
  EXPECT_EQ(error.name(), BusError::disconnected);
  EXPECT_EQ(error.localizedDescription(),
            "Cannot start a thread for the session bus. Resource temporarily unavailable.");
  EXPECT_TRUE(error.threadRefusal());
  limit.lift();
  BusConnection client;
  EXPECT_TRUE(client.isConnected());
  // An error that comes from the bus proves that the new connection carries calls both ways.
  EXPECT_EQ(thrownBy<BusError>([&] { client.callAndWait(callOf("take"), patience); }).name(),
            BusError::serviceUnknown);
}

}  // namespace
}  // namespace quorvo::platform
