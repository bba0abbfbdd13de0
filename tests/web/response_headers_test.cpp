/*
 * Tests the helpers that turn raw answer header lines into values. ResponseHeaderCollector gathers
 * lines as libcurl hands them over and keeps only the block of the final answer, with line ends
 * made CRLF. A block can then have its Set-Cookie names unified and be read line by line for
 * cookies and Location, which is the order ReadHeaderLinesTest applies. StatusTextOfHeaders cuts
 * the status text out of the first line.
 */
#include "web/response_headers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// lines may end in LF or CRLF; complete means the blank line ending a final, not interim, answer
// has arrived.
struct CollectCase {
  const char* name;
  std::vector<std::string> lines;  // as libcurl hands them over
  std::string block;
  bool complete;
};

class ResponseHeaderCollectorTest : public ::testing::TestWithParam<CollectCase> {};

TEST_P(ResponseHeaderCollectorTest, KeepsTheBlockOfTheLastAnswer) {
  ResponseHeaderCollector collector;
  for (const std::string& line : GetParam().lines) collector.AddLine(line);
  EXPECT_EQ(collector.Block(), GetParam().block);
  EXPECT_EQ(collector.Complete(), GetParam().complete);
}

// Bare line feeds become CRLF. A 100 Continue block is dropped when the next status line starts,
// but alone it is kept and counts as not complete. Lines after the final blank line, such as
// trailers, never enter the block.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResponseHeaderCollectorTest,
    ::testing::Values(
        CollectCase{"plain", {"HTTP/1.1 200 OK\r\n", "A: b\r\n", "\r\n"}, "HTTP/1.1 200 OK\r\nA: b\r\n\r\n", true},
        CollectCase{"bare_line_feeds", {"HTTP/1.1 200 OK\n", "A: b\n", "\n"}, "HTTP/1.1 200 OK\r\nA: b\r\n\r\n", true},
        CollectCase{"still_arriving", {"HTTP/1.1 200 OK\r\n", "A: b\r\n"}, "HTTP/1.1 200 OK\r\nA: b\r\n", false},
        CollectCase{"interim_answer_replaced",
                    {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 404 Not Found\r\n", "\r\n"},
                    "HTTP/1.1 404 Not Found\r\n\r\n", true},
        CollectCase{"interim_answer_alone", {"HTTP/1.1 100 Continue\r\n", "\r\n"}, "HTTP/1.1 100 Continue\r\n\r\n", false},
        CollectCase{"trailers_left_out", {"HTTP/1.1 200 OK\r\n", "\r\n", "X-Trailer: 1\r\n", "\r\n"}, "HTTP/1.1 200 OK\r\n\r\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The text starts after "HTTP/1.1 " and runs to the first line end; without a line end, or with
// nothing after the version, the result is empty.
TEST(StatusTextOfHeaders, BytesTenToTheEndOfTheFirstLine) {
  EXPECT_EQ(StatusTextOfHeaders("HTTP/1.1 200 OK\r\nA: b\r\n\r\n").Bytes(), "200 OK");
  EXPECT_EQ(StatusTextOfHeaders("HTTP/1.1 404 Not Found\r\n\r\n").Bytes(), "404 Not Found");
  EXPECT_EQ(StatusTextOfHeaders("HTTP/1.1 200").Bytes(), "");
  EXPECT_EQ(StatusTextOfHeaders("HTTP/1.1 \r\n").Bytes(), "");
  EXPECT_EQ(StatusTextOfHeaders("").Bytes(), "");
}

// The name is matched in any letter case anywhere in the text, so "set-cookiex" inside a value is
// rewritten too.
TEST(UnifySetCookieNames, AnyLetterCaseBecomesSetCookie) {
  EXPECT_EQ(UnifySetCookieNames("set-cookie: a=1\r\nSET-COOKIE: b=2\r\nX: set-cookiex\r\n").Bytes(),
            "Set-Cookie: a=1\r\nSet-Cookie: b=2\r\nX: Set-Cookiex\r\n");
}

struct LinesCase {
  const char* name;
  GbkText headers;
  GbkText cookies;
  std::optional<GbkText> location;
  // The number of times the callback must run, one per line read.
  int lines;
};

class ReadHeaderLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadHeaderLinesTest, CookiesLocationAndOneCallPerLine) {
  int calls = 0;
  // The block goes through UnifySetCookieNames first, so a small-letter set-cookie line still
  // counts as a cookie.
  const HeaderLineFields fields = ReadHeaderLines(UnifySetCookieNames(GetParam().headers), [&] { ++calls; });
  EXPECT_EQ(fields.cookies.Bytes(), GetParam().cookies.Bytes());
  EXPECT_EQ(fields.location, GetParam().location);
  EXPECT_EQ(calls, GetParam().lines);
}

// Each cookie is cut at its first ';', trimmed and joined with "; ". The last Location line wins,
// and only when a space follows the colon; an empty value gives empty text rather than
// std::nullopt. The 5000 spaces form one line with no line end, so there is one call; an empty
// block gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadHeaderLinesTest,
    ::testing::Values(
        LinesCase{"no_cookie", "HTTP/1.1 200 OK\r\nA: b\r\n\r\n", "", std::nullopt, 3},
        LinesCase{"two_cookies_cut_at_semicolon",
                  "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nset-cookie: b=2\r\n\r\n", "a=1; b=2", std::nullopt, 4},
        LinesCase{"value_trimmed", "HTTP/1.1 200 OK\r\nSet-Cookie:   c=3  \r\n\r\n", "c=3", std::nullopt, 3},
        LinesCase{"second_location_wins",
                  "HTTP/1.1 302 Found\r\nLocation: /a\r\nlocation: /b\r\n\r\n", "", GbkText("/b"), 4},
        LinesCase{"location_without_space_ignored", "HTTP/1.1 302 Found\r\nLocation:/a\r\n\r\n", "", std::nullopt, 3},
        LinesCase{"empty_location", "HTTP/1.1 302 Found\r\nLocation: \r\n\r\n", "", GbkText(""), 3},
        LinesCase{"spaces_of_the_buffer", GbkText(std::string(5000, ' ')), "", std::nullopt, 1},
        LinesCase{"empty_block", "", "", std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
