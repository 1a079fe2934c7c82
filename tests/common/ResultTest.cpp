#include "common/Result.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using common::Error;
using common::Result;

// A failure gains its places from the inside out, as it travels up through
// the readers of nested records, the loader of an object and of a file.
TEST(Error, PlacesAreAddedFromTheInsideOut) {
    Error error("expected a number");
    error.InField("x").AtIndex(2).InField("points").InField("Path").AtObject("Root/Line").InFile("scenes/A.json");
    error.InFile("outer.json").AtObject("Other");
    EXPECT_EQ(error.Field(), "Path.points[2].x");
    EXPECT_EQ(error.Text(), "file scenes/A.json: object Root/Line: field Path.points[2].x: expected a number")
        << "the innermost file and object win";
    EXPECT_EQ(Error("timed out").ForRequest("GetRewards").Text(), "request GetRewards: timed out");
    EXPECT_EQ(Error("bare").InField("").Text(), "bare");
    EXPECT_EQ(Error("x").AtIndex(0).AtIndex(3).Field(), "[3][0]");
}

TEST(Result, HoldsAValueOrAFailureAndMovesOnlyValues) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(7);
    ASSERT_TRUE(made);
    EXPECT_EQ(*std::move(made).Value(), 7);

    Result<int> refused = Error("no");
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(refused.ValueOr(3), 3);
    EXPECT_EQ(refused.Failure().Message(), "no");

    EXPECT_TRUE(common::Success());
    EXPECT_TRUE(common::Require(true, "unused"));
    const Result<void> failed = common::Require(false, "must be positive");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Failure().Message(), "must be positive");
}

}  // namespace
