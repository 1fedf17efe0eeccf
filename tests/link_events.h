// Handlers of a link and a listener that note every event as a line, for the network's tests:
// "connected", "line TEXT", "ended N" (N the LinkEnd's number); the links that came, kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/network.h"

struct NotedEvents : toolkit::LinkEvents, toolkit::ListenerEvents {
    std::vector<std::string> events;
    std::vector<std::unique_ptr<toolkit::Link>> incoming_links;
    void connected() override { events.push_back("connected"); }
    void received(std::string_view line) override { events.push_back("line " + std::string(line)); }
    void ended(toolkit::LinkEnd why) override { events.push_back("ended " + std::to_string(static_cast<int>(why))); }
    void incoming(std::unique_ptr<toolkit::Link> link) override { incoming_links.push_back(std::move(link)); }
};
