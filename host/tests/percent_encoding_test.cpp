/*
 * Checks percent encoding byte by byte, strict for a path segment and looser for a query, which
 * keeps separators such as & = / ?.
 */
#include "text/percent_encoding.hpp"

#include <gtest/gtest.h>

namespace {

using tessary::text::percent_encode_query;
using tessary::text::percent_encode_segment;

TEST(PercentEncoding, ASegmentKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(percent_encode_segment("app-0.0.26_x86.tar~gz"), "app-0.0.26_x86.tar~gz");
  EXPECT_EQ(percent_encode_segment("a b/../?#&=%\xC3\xA9"), "a%20b%2F..%2F%3F%23%26%3D%25%C3%A9");
}

TEST(PercentEncoding, AQueryKeepsItsOwnSeparators) {
  EXPECT_EQ(percent_encode_query("docx&x=1/2?%"), "docx&x=1/2?%");
  // A percent sign passes through a query unchanged, whereas a segment turns it into %25.
  EXPECT_EQ(percent_encode_query("d o\"#<>'\n\x7F\xC3\xA9"), "d%20o%22%23%3C%3E%27%0A%7F%C3%A9");
}

}  // namespace
