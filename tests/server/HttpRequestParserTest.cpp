// How the server reads a request off a connection: what it takes, what it refuses with which
// status, and that it refuses a head that keeps growing before it has held more than its cap.
#include <gtest/gtest.h>

#include <string>

#include "server/HttpRequestParser.h"

namespace pb::server {
namespace {

using Step = HttpRequestParser::Step;

// The parser is handed the whole buffer from the start of the request each time, one byte longer
// than before, so it has to give the same answer however the bytes are cut up.
TEST(HttpRequestParser, ReadsAHeadAndItsBodyAndLeavesThePipelinedRest) {
    std::string first =
        "PUT /v1/db/levels/x?a=1 HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\nIf-Match:  \"abc\" \r\n\r\nhello";
    std::string wire = "\r\n" + first + "GET /next HTTP/1.1\r\n\r\n";
    HttpRequestParser parser({});
    // Byte by byte, as a slow connection delivers it.
    Step step = Step::NeedMore;
    size_t shown = 0;
    while (step == Step::NeedMore && shown < wire.size()) step = parser.Parse(std::string_view(wire).substr(0, ++shown));
    ASSERT_EQ(step, Step::Ready);
    // The empty line ahead of the request is skipped but still counts as consumed, hence the 2.
    // The loop stops at the first Ready, when the last byte of "hello" is shown.
    EXPECT_EQ(parser.Consumed(), 2 + first.size());
    HttpRequest& request = parser.Request();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.target, "/v1/db/levels/x?a=1");
    EXPECT_EQ(request.body, "hello");
    // The header was sent as If-Match and is asked for in lower case, so the lookup ignores case.
    // The spaces around the value are gone, while the quotes stay, as they belong to the tag.
    ASSERT_NE(request.Header("if-match"), nullptr);
    EXPECT_EQ(*request.Header("if-match"), "\"abc\"");
    EXPECT_TRUE(request.keepAlive);

    // The caller drops the consumed bytes, not the parser: after Reset the next parse must be
    // given a view that begins at "GET /next".
    size_t taken = parser.Consumed();
    parser.Reset();
    ASSERT_EQ(parser.Parse(std::string_view(wire).substr(taken)), Step::Ready);
    EXPECT_EQ(parser.Request().target, "/next");
}

TEST(HttpRequestParser, KeepAliveFollowsTheVersionAndConnectionHeader) {
    struct Case {
        const char* head;
        bool keepAlive;
    };
    // HTTP/1.1 stays open unless told to close, and HTTP/1.0 closes unless told to stay open. The
    // Connection value is a list compared without regard to case, and in "keep-alive, Close" the
    // close wins.
    const Case cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nConnection: keep-alive, Close\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
    };
    for (const auto& c : cases) {
        HttpRequestParser parser({});
        ASSERT_EQ(parser.Parse(c.head), Step::Ready) << c.head;
        EXPECT_EQ(parser.Request().keepAlive, c.keepAlive) << c.head;
    }
}

TEST(HttpRequestParser, ExpectContinueWaitsForTheBodyAfterTheHead) {
    HttpRequestParser parser({});
    std::string head = "PUT /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
    // The head alone is complete but two body bytes are due, so the step is NeedMore.
    // WaitsForContinue is what tells this wait apart from one for more of the head.
    EXPECT_EQ(parser.Parse(head), Step::NeedMore);
    EXPECT_TRUE(parser.WaitsForContinue());
    // The head is passed again together with the body, since Parse works on the whole request so
    // far and not on the new bytes alone.
    EXPECT_EQ(parser.Parse(head + "{}"), Step::Ready);
}

TEST(HttpRequestParser, RefusesEachMalformedOrOversizedRequestWithItsStatus) {
    // The oversized cases are built from these limits, so they stay just past the caps if the
    // defaults change.
    HttpLimits limits;
    struct Case {
        const char* name;
        std::string wire;
        int status;
    };
    std::string manyHeaders = "GET / HTTP/1.1\r\n";
    // The <= makes one line more than allowed: with a cap of 100 it would write X-0 to X-100,
    // which is 101 headers. No blank line follows, so the refusal has to come before the head is
    // complete.
    for (size_t i = 0; i <= limits.maxHeaders; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
    // BodyTooLarge sends no body at all: the announced length is enough to refuse it. A length
    // with too many digits for a 64-bit number is malformed (400) rather than too large (413). The
    // NUL case passes its length of 26 by hand, because a string made from the bare literal would
    // end at the NUL.
    const Case cases[] = {
        {"TooManyHeaders", manyHeaders, 431},
        {"HeadTooLarge", "GET / HTTP/1.1\r\nX: " + std::string(limits.maxHeadBytes, 'a') + "\r\n\r\n", 431},
        {"TargetTooLong", "GET /" + std::string(limits.maxTargetBytes, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"BodyTooLarge", "PUT / HTTP/1.1\r\nContent-Length: " + std::to_string(limits.maxBodyBytes + 1) + "\r\n\r\n", 413},
        {"HugeContentLength", "PUT / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 400},
        {"TwoDifferentLengths", "PUT / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        {"SignedLength", "PUT / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"Chunked", "PUT / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
        {"HttpTwo", "GET / HTTP/2.0\r\n\r\n", 505},
        {"NoVersion", "GET /\r\n\r\n", 400},
        {"LowerCaseVersion", "GET / http/1.1\r\n\r\n", 400},
        {"AbsoluteTarget", "GET http://example.com/ HTTP/1.1\r\n\r\n", 400},
        {"SpaceInTarget", "GET /a b HTTP/1.1\r\n\r\n", 400},
        {"RawByteInTarget", "GET /\xff HTTP/1.1\r\n\r\n", 400},
        {"NulInHeaderValue", std::string("GET / HTTP/1.1\r\nX: a\0b\r\n\r\n", 26), 400},
        {"SpaceBeforeColon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", 400},
        {"FoldedHeader", "GET / HTTP/1.1\r\nX: a\r\n b\r\n\r\n", 400},
        {"NoColon", "GET / HTTP/1.1\r\nJust words\r\n\r\n", 400},
        {"StrayCarriageReturn", "GET / HTTP/1.1\r\nX: a\rb\r\n\r\n", 400},
        {"OtherExpectation", "PUT / HTTP/1.1\r\nExpect: magic\r\n\r\n", 417},
        {"MethodWithSlash", "G/ET / HTTP/1.1\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new parser, so no refusal carries over into the next one.
        HttpRequestParser parser(limits);
        EXPECT_EQ(parser.Parse(c.wire), Step::Refused);
        EXPECT_EQ(parser.RefusalStatus(), c.status) << parser.RefusalReason();
    }
}

// 100,000 header lines, handed over in the chunks a socket read gives: the parser says no once
// the head has passed its cap, so the connection never holds more than the cap and one read.
TEST(HttpRequestParser, RefusesAFloodOfHeadersWhileItIsStillArriving) {
    HttpLimits limits;
    std::string flood = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 100000; ++i) flood += "X-Flood-" + std::to_string(i) + ": yes\r\n";
    constexpr size_t READ_CHUNK = 64 * 1024;
    // The second round allows a million headers, more than the 100,000 sent, so only the size of
    // the head can end it. Both caps answer 431.
    for (size_t maxHeaders : {limits.maxHeaders, size_t(1000000)}) {
        SCOPED_TRACE(maxHeaders);
        HttpLimits these = limits;
        these.maxHeaders = maxHeaders;  // the count cap, and with it out of the way the size cap
        HttpRequestParser parser(these);
        size_t shown = 0;
        Step step = Step::NeedMore;
        // Like a connection's buffer, the view grows by one read at a time and always starts at
        // the first byte.
        while (step == Step::NeedMore && shown < flood.size()) {
            shown = std::min(flood.size(), shown + READ_CHUNK);
            step = parser.Parse(std::string_view(flood).substr(0, shown));
        }
        EXPECT_EQ(step, Step::Refused);
        EXPECT_EQ(parser.RefusalStatus(), 431);
        // Before the last read the parser still wanted more, so at most maxHeadBytes had been
        // shown, and one read adds at most 65536 bytes. The flood is over 1.6 million bytes long,
        // so passing this means it was stopped early.
        EXPECT_LE(shown, limits.maxHeadBytes + READ_CHUNK);
    }
}

}  // namespace
}  // namespace pb::server
