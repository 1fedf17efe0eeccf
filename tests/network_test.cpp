// The headless network the remote player is tested on: links played by the test, a clock of its
// own for the timers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/link_events.h"
#include "toolkit/headless/network.h"

using namespace std::chrono_literals;

namespace {


TEST(HeadlessNetwork, ListensAndCarriesLinesBothWays) {
    toolkit::headless::Network network;
    NotedEvents noted;
    std::string error;
    // With 10 given here, "bonjour" (7 characters) goes through while "trop longue ligne" (17) is
    // refused in both directions below.
    auto listener = network.listen({}, 0, 10, noted, error);
    ASSERT_TRUE(listener);
    EXPECT_EQ(network.listenedOn(), (std::vector<std::string>{"192.0.2.7", "127.0.0.1"}));
    toolkit::headless::Peer& peer = network.dial("192.0.2.9");
    ASSERT_EQ(noted.incoming_links.size(), 1u);
    peer.say("avant");  // waits for the handlers
    EXPECT_TRUE(noted.events.empty());
    toolkit::Link& link = *noted.incoming_links[0];
    // Lines said before attach are kept and delivered from here on, ahead of later ones: "avant"
    // comes before "apres".
    link.attach(noted);
    EXPECT_EQ(link.peer(), "192.0.2.9");
    link.send("bonjour");
    peer.say("apres");
    EXPECT_EQ(noted.events, (std::vector<std::string>{"line avant", "line apres"}));
    EXPECT_EQ(peer.heard(), std::vector<std::string>{"bonjour"});
    EXPECT_THROW(link.send("trop longue ligne"), std::invalid_argument);
    EXPECT_THROW(link.send("a\nb"), std::invalid_argument);
    // The same line that throws when the program sends it ends the link when it comes from the
    // peer, noted as "ended 2"; a peer hanging up gives "ended 0" and an unreachable host "ended
    // 1".
    peer.say("trop longue ligne");
    EXPECT_EQ(noted.events.back(), "ended 2");
    EXPECT_FALSE(peer.open());
    listener.reset();
    EXPECT_FALSE(network.listening());
}

TEST(HeadlessNetwork, ConnectsAsTheTestAnswers) {
    toolkit::headless::Network network;
    NotedEvents noted;
    auto link = network.connect("hote.example", 4000, 200, noted);
    EXPECT_EQ(network.dialled(), std::vector<std::string>{"hote.example 4000"});
    toolkit::headless::Peer& peer = network.answer("192.0.2.8");
    peer.hangUp();
    EXPECT_EQ(noted.events, (std::vector<std::string>{"connected", "ended 0"}));
    auto other = network.connect("::1", 1, 200, noted);
    network.unreachable();
    EXPECT_EQ(noted.events.back(), "ended 1");
    auto third = network.connect("::1", 1, 200, noted);
    // The link is closed while the call is still unanswered; an answer coming later must find it
    // closed by the program.
    third->close();
    EXPECT_TRUE(network.answer().closedByProgram());
}

TEST(HeadlessNetwork, RunsTimersInTheOrderTheyFallDue) {
    toolkit::headless::Network network;
    std::vector<std::string> ran;
    auto a = network.timer([&] { ran.push_back("a"); });
    auto b = network.timer([&] { ran.push_back("b"); });
    auto c = network.timer([&] { ran.push_back("c"); });
    a->start(300ms);
    b->start(100ms);
    c->start(200ms);
    c->stop();
    network.advance(99ms);
    EXPECT_TRUE(ran.empty());
    // The clock now stands at 349 ms: b was due at 100 and a at 300, while c, due at 200, was
    // stopped.
    network.advance(250ms);
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "a"}));
    b->start(10ms);
    // Destroying a timer cancels its pending run. The count staying at 2 also shows that a ran
    // once and did not repeat.
    b.reset();
    network.advance(1s);
    EXPECT_EQ(ran.size(), 2u);
}

TEST(HeadlessNetwork, KeyedHashDependsOnKeyAndMessage) {
    toolkit::headless::Network network;
    const std::string hash = network.keyedHash("123456", "hote 00");
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_NE(hash, network.keyedHash("123457", "hote 00"));
    EXPECT_NE(hash, network.keyedHash("123456", "hote 01"));
    // Key and message join to the same characters as in the first hash, "123456hote 00", so the
    // boundary between them must count.
    EXPECT_NE(network.keyedHash("12", "3456hote 00"), hash);
    EXPECT_EQ(network.randomHex(2), "0001");
    EXPECT_EQ(network.randomHex(2), "0002");
}

}  // namespace
