// The Qt backend's network over the loopback: two ends of a real TCP link in this process, each
// event waited for as the event loop runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "tests/link_events.h"
#include "toolkit/qt/network.h"

using namespace std::chrono_literals;

namespace {


// Runs the event loop until the condition holds, for at most ten seconds.
bool until(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

class QtNetwork : public testing::Test {
protected:
    std::unique_ptr<toolkit::Network> network = toolkit::qt::makeNetwork();
    NotedEvents host, guest;
    std::string error;
};

TEST_F(QtNetwork, CarriesLinesBothWaysOverTheLoopback) {
    auto listener = network->listen({"127.0.0.1"}, 0, 16, host, error);
    ASSERT_TRUE(listener) << error;
    EXPECT_EQ(listener->addresses(), std::vector<std::string>{"127.0.0.1"});
    ASSERT_GT(listener->port(), 0);
    auto link = network->connect("127.0.0.1", listener->port(), 16, guest);
    link->send("sent early");  // waits for the connection
    ASSERT_TRUE(until([&] { return !host.incoming_links.empty() && !guest.events.empty(); }));
    EXPECT_EQ(guest.events[0], "connected");
    toolkit::Link& accepted = *host.incoming_links[0];
    accepted.attach(host);
    EXPECT_EQ(accepted.peer(), "127.0.0.1");
    ASSERT_TRUE(until([&] { return !host.events.empty(); }));
    EXPECT_EQ(host.events, std::vector<std::string>{"line sent early"});
    accepted.send("one");
    accepted.send("");
    accepted.send("two");
    ASSERT_TRUE(until([&] { return guest.events.size() == 4; }));
    EXPECT_EQ(guest.events, (std::vector<std::string>{"connected", "line one", "line ", "line two"}));
    EXPECT_THROW(link->send("seventeen bytes!!"), std::invalid_argument);
    // Closed after a last line: the line comes, then the end.
    accepted.send("last");
    accepted.close();
    ASSERT_TRUE(until([&] { return guest.events.size() == 6; }));
    EXPECT_EQ(guest.events[4], "line last");
    EXPECT_EQ(guest.events[5], "ended 0");
}

TEST_F(QtNetwork, EndsALinkWhoseLineIsTooLong) {
    auto listener = network->listen({"127.0.0.1"}, 0, 16, host, error);
    ASSERT_TRUE(listener) << error;
    auto link = network->connect("127.0.0.1", listener->port(), 64, guest);
    ASSERT_TRUE(until([&] { return !host.incoming_links.empty(); }));
    host.incoming_links[0]->attach(host);
    link->send("short");
    link->send(std::string(40, 'x'));  // no line feed within the host's longest
    ASSERT_TRUE(until([&] { return host.events.size() == 2; }));
    EXPECT_EQ(host.events, (std::vector<std::string>{"line short", "ended 2"}));
    ASSERT_TRUE(until([&] { return guest.events.size() == 2; }));
    EXPECT_EQ(guest.events[1], "ended 0");
}

TEST_F(QtNetwork, TellsAConnectionRefused) {
    int port = 0;
    {
        auto listener = network->listen({"127.0.0.1"}, 0, 16, host, error);
        ASSERT_TRUE(listener) << error;
        port = listener->port();
    }  // no longer listened on
    auto link = network->connect("127.0.0.1", port, 16, guest);
    ASSERT_TRUE(until([&] { return !guest.events.empty(); }));
    EXPECT_EQ(guest.events, std::vector<std::string>{"ended 1"});
}

TEST_F(QtNetwork, ListensOnIPv6AndRefusesAPortTaken) {
    auto listener = network->listen({"127.0.0.1", "::1"}, 0, 16, host, error);
    ASSERT_TRUE(listener) << error;
    EXPECT_EQ(listener->addresses(), (std::vector<std::string>{"127.0.0.1", "::1"}));
    auto link = network->connect("::1", listener->port(), 16, guest);
    ASSERT_TRUE(until([&] { return !host.incoming_links.empty(); }));
    EXPECT_EQ(host.incoming_links[0]->peer(), "::1");
    NotedEvents other;
    std::string taken;
    EXPECT_FALSE(network->listen({"127.0.0.1"}, listener->port(), 16, other, taken));
    EXPECT_NE(taken.find("127.0.0.1"), std::string::npos) << taken;
}

TEST_F(QtNetwork, TimersRunOnceWhenDue) {
    int ran = 0;
    auto timer = network->timer([&] { ++ran; });
    timer->start(10ms);
    ASSERT_TRUE(until([&] { return ran == 1; }));
    timer->start(1h);
    timer->stop();
    auto again = network->timer([&] { ran += 10; });
    again->start(20ms);
    ASSERT_TRUE(until([&] { return ran == 11; }));
}

TEST_F(QtNetwork, KeyedHashIsHmacSha256) {
    // RFC 4231, test case 2.
    EXPECT_EQ(network->keyedHash("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    const std::string a = network->randomHex(16), b = network->randomHex(16);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(QtNetwork, ShowsTheLoopbackLast) {
    const std::vector<std::string> addresses = network->addresses();
    ASSERT_FALSE(addresses.empty());
    bool loopback = false;
    for (const std::string& address : addresses) {
        const bool is_loopback = address == "127.0.0.1" || address == "::1";
        EXPECT_FALSE(loopback && !is_loopback) << address << " after a loopback address";
        loopback = loopback || is_loopback;
    }
    EXPECT_TRUE(loopback);
}

TEST_F(QtNetwork, WithoutTheDesktopsDiscoveryNothingIsFoundAndNothingHangs) {
    // Where no Avahi daemon answers (as on this test's machine, which has no system bus), publishing
    // and browsing make nothing and go at once; the list of games stays empty and joining by
    // address is the way.
    if (QFile::exists(QStringLiteral("/run/avahi-daemon/socket"))) GTEST_SKIP() << "an Avahi daemon runs here";
    int lists = 0;
    {
        auto published = network->publish("Varlune", 4729);
        auto browsing = network->browse([&](const std::vector<toolkit::HostedGame>&) { ++lists; });
        // Whatever Avahi's thread would have posted comes before this task, posted after it.
        bool ran = false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(until([&] { return ran; }));
    }
    EXPECT_EQ(lists, 0);
}

}  // namespace
