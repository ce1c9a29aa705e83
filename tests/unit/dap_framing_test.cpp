// The debugger connection's framing: Content-Length headed messages taken
// out of the bytes as they arrive.
#include <gtest/gtest.h>

#include "debugger/dap_channel.h"

namespace vexo::debugger {
namespace {

TEST(DapFraming, MessagesComeOutWholeAndInOrder) {
    std::string bytes = framedMessage("{\"a\":1}") + framedMessage("{\"b\":22}");
    std::string received;
    std::vector<std::string> bodies;
    // One byte at a time: nothing comes out before a message is complete.
    for (char c : bytes) {
        received += c;
        while (auto body = takeFramedMessage(received)) bodies.push_back(*body);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"{\"a\":1}", "{\"b\":22}"}));
    EXPECT_TRUE(received.empty());
}

TEST(DapFraming, AHeaderWithoutALengthIsDropped) {
    std::string received = "X-Other: 1\r\n\r\n" + framedMessage("{}");
    EXPECT_FALSE(takeFramedMessage(received));
    EXPECT_EQ(takeFramedMessage(received), "{}");
}

}  // namespace
}  // namespace vexo::debugger
