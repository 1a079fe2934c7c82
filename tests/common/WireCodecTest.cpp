/*
 * Pins down the JSON text of the wire records in both directions: the exact bytes written, and
 * what the reader accepts, defaults or refuses, down to the wording of its failures. Writing tests
 * compare whole strings, round trips feed the writer's output to the reader, and the reading tests
 * use hand-written bodies. The syntax tests separate two kinds of refusal, text that is not JSON
 * and JSON that does not fit the record, and measure the first against nlohmann on randomly
 * damaged bodies. Tests share no state, and the random ones use fixed seeds, so a failure can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "common/WireCodec.h"
#include "common/WireRecords.h"

namespace common {
namespace {

// The whole text is compared, so a reordered or renamed key fails here. Both coordinates are exact
// in binary, which keeps rounding out of the expected text, and 21.0 shows that a whole float
// keeps its ".0".
TEST(WireWrite, PlayabilityPayloadKeysInDeclaredOrderWithGameTypeAsInteger) {
    const PlayabilityPayload payload(GameType::Memo, 52.25f, 21.0f);
    EXPECT_EQ(ToJsonText(payload), R"({"gameType":2,"latitude":52.25,"longitude":21.0})");
}

TEST(WireWrite, NestedRecordsAndListsKeepTheirOrder) {
    // The lifetime is passed as the integer 7200 but held as a float, hence 7200.0 in the text.
    const LoginResponse login("u1", SessionToken(3600.5f, 7200, "r", "a", "Bearer"));
    EXPECT_EQ(ToJsonText(login),
              R"({"userId":"u1","tokenData":{"accessTokenExpiresIn":3600.5,"refreshTokenExpiresIn":7200.0,)"
              R"("refreshToken":"r","accessToken":"a","tokenType":"Bearer"}})");
    const RewardsResponse rewards({RewardResponse("1", "Kubek", "2024-05-01 12:00", "/icons/1.png")});
    EXPECT_EQ(ToJsonText(rewards),
              R"({"rewards":[{"id":"1","name":"Kubek","wonDate":"2024-05-01 12:00","imageUrl":"/icons/1.png"}]})");
    // An empty list is still written, as [] rather than as null or a left-out key.
    EXPECT_EQ(ToJsonText(RewardsResponse()), R"({"rewards":[]})");
}

TEST(WireWrite, UnsetGameIdIsEmptyTextAndTextIsEscaped) {
    EXPECT_EQ(ToJsonText(GameResultPayload("", 12.5f, -3)), R"({"gameId":"","playTime":12.5,"score":-3})");
    // Letters outside ASCII go out as plain UTF-8; only the quote and the newline are escaped.
    EXPECT_EQ(ToJsonText(LoginPayload("zażółć\"\n", "p")), "{\"login\":\"zażółć\\\"\\n\",\"password\":\"p\"}");
    // The byte 0xff can never occur in UTF-8. The writer puts U+FFFD, the bytes ef bf bd, in its
    // place instead of failing or sending broken text.
    EXPECT_EQ(ToJsonText(LoginPayload("a\xff", "p")), "{\"login\":\"a\xef\xbf\xbd\",\"password\":\"p\"}");
}

TEST(WireRoundTrip, EveryFloatReadsBackToTheSameValue) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Edge values come first: negative zero, the smallest normal and denormal floats, the largest
    // float, and 16777217, which is 2^24 + 1 and already rounds to 16777216 as a float.
    std::vector<float> values = {0.1f, 52.2297f, 21.0122f, -0.0f, std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                 1.0e-7f, 16777217.0f};
    while (values.size() < 20000) {
        // Random bit patterns rather than random numbers reach all exponents, denormals included.
        // Infinities and NaN are dropped because JSON has no way to write them.
        const std::uint32_t word = bits(random);
        float value = 0;
        std::memcpy(&value, &word, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (const float value : values) {
        const auto read = FromJsonText<GameResultPayload>(ToJsonText(GameResultPayload("g", value, 0)));
        ASSERT_TRUE(read.Ok()) << read.Failure().Text();
        // Equality is exact, with no tolerance, so the writer must give enough digits. It does not
        // tell -0.0 from 0.0, so the sign of zero is not checked here.
        ASSERT_EQ(read.Value().PlayTime(), value) << ToJsonText(GameResultPayload("g", value, 0));
    }
}

TEST(WireRoundTrip, EveryRecordReadsBackEqual) {
    const SessionToken token(59.75f, 3600, "refresh", "access", "Bearer");
    EXPECT_EQ(FromJsonText<LoginPayload>(ToJsonText(LoginPayload("jan", "tajne"))).Value(), LoginPayload("jan", "tajne"));
    // The payload is built from a whole token, but just its refresh text is compared after the
    // trip.
    EXPECT_EQ(FromJsonText<RefreshSessionPayload>(ToJsonText(RefreshSessionPayload(token))).Value().RefreshToken(),
              "refresh");
    EXPECT_EQ(FromJsonText<StartGamePayload>(ToJsonText(StartGamePayload(GameType::Packages, 1, 2))).Value(),
              StartGamePayload(GameType::Packages, 1, 2));
    EXPECT_EQ(FromJsonText<LoginResponse>(ToJsonText(LoginResponse("u", token))).Value(), LoginResponse("u", token));
    EXPECT_EQ(FromJsonText<RefreshSessionResponse>(ToJsonText(RefreshSessionResponse("u", token))).Value(),
              RefreshSessionResponse("u", token));
    EXPECT_EQ(FromJsonText<PlayabilityResponse>(ToJsonText(PlayabilityResponse(true, GameType::Quiz))).Value(),
              PlayabilityResponse(true, GameType::Quiz));
    EXPECT_EQ(FromJsonText<StartGameResponse>(ToJsonText(StartGameResponse("g7", GameType::Memo))).Value(),
              StartGameResponse("g7", GameType::Memo));
    EXPECT_EQ(FromJsonText<GetVersionResponse>(ToJsonText(GetVersionResponse("1.2.3"))).Value().Version(), "1.2.3");
}

// Unknown keys appear at both levels, "extra" with a nested value that must be skipped whole and
// "scope" inside the token. Both lifetimes are exact as floats, so plain equality can show that
// the fraction survived.
TEST(WireRead, KeysInAnyOrderExtraKeysIgnoredFractionalLifetimesKept) {
    const auto read = FromJsonText<LoginResponse>(R"({
        "extra": [1, {"x": null}],
        "tokenData": {"tokenType": "Bearer", "accessToken": "a", "refreshToken": "r",
                      "refreshTokenExpiresIn": 86400.25, "accessTokenExpiresIn": 899.5, "scope": "all"},
        "userId": "u-1"})");
    ASSERT_TRUE(read.Ok()) << read.Failure().Text();
    EXPECT_EQ(read.Value().UserId(), "u-1");
    EXPECT_EQ(read.Value().TokenData(), SessionToken(899.5f, 86400.25f, "r", "a", "Bearer"));
}

TEST(WireRead, EscapedKeysFindTheirFieldsAndEachListIsReadAfresh) {
    const auto escaped = FromJsonText<GetVersionResponse>(R"({"v\u0065rsion": "2"})");
    ASSERT_TRUE(escaped.Ok()) << escaped.Failure().Text();
    EXPECT_EQ(escaped.Value().Version(), "2");
    const auto three = FromJsonText<RewardsResponse>(R"({"rewards": [{"id": "1"}, {"id": "2"}, {"id": "3"}]})");
    // A shorter list is read after a longer one on purpose: elements left over from the first read
    // would show up as a size other than 1.
    const auto one = FromJsonText<RewardsResponse>(R"({"rewards": [{"id": "4"}]})");
    ASSERT_TRUE(three.Ok() && one.Ok());
    ASSERT_EQ(three.Value().Rewards().size(), 3u);
    ASSERT_EQ(one.Value().Rewards().size(), 1u);
    EXPECT_EQ(one.Value().Rewards()[0].ID(), "4");
    // The first element is good and the second fails on a numeric id, so the reader gives up with
    // the list half filled. The next read must still see just its own element.
    const auto refused = FromJsonText<RewardsResponse>(R"({"rewards": [{"id": "5"}, {"id": 6}]})");
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(FromJsonText<RewardsResponse>(R"({"rewards": [{"id": "7"}]})").Value().Rewards().size(), 1u)
        << "a refused list leaves nothing behind for the next";
}

// Under the default modes a null counts like an absent key, and neither is an error. The defaults
// hold inside nested records too: a token with one key given has zero lifetimes and empty texts
// for the rest.
TEST(WireRead, MissingAndNullKeysLeaveFieldsUnset) {
    const auto rewards = FromJsonText<RewardsResponse>("{}");
    ASSERT_TRUE(rewards.Ok());
    EXPECT_TRUE(rewards.Value().Rewards().empty());

    const auto start = FromJsonText<StartGameResponse>(R"({"gameType": 3, "gameId": null})");
    ASSERT_TRUE(start.Ok()) << start.Failure().Text();
    EXPECT_EQ(start.Value(), StartGameResponse(GameType::Packages));

    const auto login = FromJsonText<LoginResponse>(R"({"tokenData": {"accessToken": "a"}})");
    ASSERT_TRUE(login.Ok());
    EXPECT_EQ(login.Value().UserId(), "");
    EXPECT_EQ(login.Value().TokenData(), SessionToken(0, 0, "", "a", ""));
}

// What counts is the value, not the spelling: 42.0 has no fraction and fits an integer, and 180
// without a point fits a float. A score of 2.5 is refused in a later test.
TEST(WireRead, WholeNumbersReadIntoIntegersAndFloats) {
    const auto read = FromJsonText<GameResultPayload>(R"({"gameId": "g", "playTime": 180, "score": 42.0})");
    ASSERT_TRUE(read.Ok()) << read.Failure().Text();
    EXPECT_EQ(read.Value(), GameResultPayload("g", 180, 42));
}

// One refused body and a part of the message it must produce. A part is enough because the wording
// after "not valid JSON" is left open.
struct BadBody {
    const char* body;
    const char* messagePart;
};

class WireReadFailure : public testing::TestWithParam<BadBody> {};

// Each body is read as a LoginResponse. An exception escaping the reader would fail the test as
// well, since the body of the test catches none.
TEST_P(WireReadFailure, IsReportedWithAMessageAndNeverThrows) {
    const auto read = FromJsonText<LoginResponse>(GetParam().body);
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Failure().Text().find(GetParam().messagePart), std::string::npos) << read.Failure().Text();
}

// The bodies go from blank text through broken syntax and a wrong root value to fields of the
// wrong kind, where the message must carry the dotted path. The cut-off {"userId": "u" matters
// because its one field reads well before the end turns out to be missing.
INSTANTIATE_TEST_SUITE_P(
    Bodies, WireReadFailure,
    testing::Values(BadBody{"", "empty body"}, BadBody{"  \n", "empty body"}, BadBody{"<html>", "not valid JSON"},
                    BadBody{R"({"userId": "u")", "not valid JSON"}, BadBody{"[1,2]", "expected a JSON object, got an array"},
                    BadBody{"\"text\"", "got a text"}, BadBody{"null", "got null"},
                    BadBody{R"({"userId": 5})", "field userId: expected a text, got a number"},
                    BadBody{R"({"tokenData": "x"})", "field tokenData: expected an object"},
                    BadBody{R"({"tokenData": {"accessTokenExpiresIn": "soon"}})",
                            "field tokenData.accessTokenExpiresIn: expected a number, got a text"}));

// Here the whole message is compared, so path, found kind and punctuation are all fixed. Each text
// comes from Failure(), so every body listed has to be one the reader refuses.
TEST(WireReadFailure, ListsGameTypesAndIntegersAreChecked) {
    // The two large scores fail in different ways. 3000000000 is past the 32-bit limit of
    // 2147483647, and 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were cast
    // to a signed type before the check.
    const struct {
        std::string text;
        std::string failure;
    } cases[] = {
        {FromJsonText<RewardsResponse>(R"({"rewards": {}})").Failure().Text(), "field rewards: expected an array, got an object"},
        {FromJsonText<RewardsResponse>(R"({"rewards": [{"id": "1"}, {"name": 2}]})").Failure().Text(),
         "field rewards[1].name: expected a text, got a number"},
        {FromJsonText<PlayabilityResponse>(R"({"gameType": 4})").Failure().Text(),
         "field gameType: 4 is not a member of the enum"},
        {FromJsonText<PlayabilityResponse>(R"({"gameType": 1.5})").Failure().Text(),
         "field gameType: expected a member number or name, got a fraction"},
        {FromJsonText<PlayabilityResponse>(R"({"canPlay": 1})").Failure().Text(),
         "field canPlay: expected true or false, got a number"},
        {FromJsonText<GameResultPayload>(R"({"score": 3000000000})").Failure().Text(),
         "field score: 3000000000 is out of range"},
        {FromJsonText<GameResultPayload>(R"({"score": 18446744073709551615})").Failure().Text(),
         "field score: 18446744073709551615 is out of range"},
        {FromJsonText<GameResultPayload>(R"({"score": 2.5})").Failure().Text(),
         "field score: expected a whole number, got a fraction"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.failure);
}

TEST(WireRead, ThePayloadModesRefuseWhatIsMissingAndIgnoreWhatIsUnknown) {
    // The three declared fields are complete and correct in each body, so nothing but the value
    // under "x" can cause the refusal. Skipping an unknown key still means parsing its value.
    for (const char* broken : {R"({"gameId": "g", "playTime": 1, "score": 2, "x": [}]})",
                               R"({"gameId": "g", "playTime": 1, "score": 2, "x": tru})",
                               R"({"gameId": "g", "playTime": 1, "score": 2, "x": "\q"})"}) {
        EXPECT_FALSE(FromJsonText<GameResultPayload>(broken, PayloadModes).Ok())
            << "a broken value is refused even under a key nobody reads: " << broken;
    }
    const auto extra = FromJsonText<GameResultPayload>(R"({"gameId": "g", "playTime": 1, "score": 2, "x": 3})",
                                                       PayloadModes);
    EXPECT_TRUE(extra.Ok());
    // Under these modes a null is as good as no key: both bodies must give the same "missing"
    // failure, where the default modes would leave the score unset.
    for (const char* body : {R"({"gameId": "g", "playTime": 1})", R"({"gameId": "g", "playTime": 1, "score": null})"}) {
        const auto missing = FromJsonText<GameResultPayload>(body, PayloadModes);
        ASSERT_FALSE(missing.Ok()) << body;
        EXPECT_EQ(missing.Failure().Text(), "field score: missing");
    }
    // The modes reach into nested records. Several token fields are absent, and the one reported
    // is the first in declared order, not the first by name.
    const auto nested = FromJsonText<LoginResponse>(R"({"userId": "u", "tokenData": {"accessToken": "a"}})", PayloadModes);
    ASSERT_FALSE(nested.Ok());
    EXPECT_EQ(nested.Failure().Field(), "tokenData.accessTokenExpiresIn");
    // The two modes are independent: here unknown keys are refused while missing ones would still
    // take defaults.
    const auto refused = FromJsonText<GetVersionResponse>(R"({"version": "1", "extra": 1})",
                                                          ReadModes{UnknownKeys::Refuse, MissingKeys::Default});
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Failure().Text(), "field extra: unknown field");
}

// Whether the reader took the text for JSON, whatever it then made of the
// fields.
template <class T>
bool ReadAsJson(std::string_view text) {
    // Failures are told apart by how their text begins, so a change to either phrase must be made
    // here too. A complaint about a field counts as JSON, which means the reader has to report
    // broken syntax ahead of a bad field: {"userId": 5 without its brace must not pass as a mere
    // wrong kind.
    const auto read = FromJsonText<T>(text);
    return read.Ok() || (read.Failure().Text().rfind("not valid JSON", 0) != 0 && read.Failure().Text().rfind("empty body", 0) != 0);
}

// Damages good bodies at random and asks both parsers whether the result is still JSON. All are
// read as LoginResponse, so the rewards seed and the third seed's "a" also drive the path that
// skips unknown keys.
TEST(WireReadSyntax, AgreesWithNlohmannOnMutatedBodies) {
    const std::string seeds[] = {
        ToJsonText(LoginResponse("u-1", SessionToken(899.5f, 86400, "r\"\\", "zażółć \u00e9", "Bearer"))),
        ToJsonText(RewardsResponse({RewardResponse("1", "a", "2026-12-22T23:10:05", "/icons/a.png"),
                                    RewardResponse("2", "b", "", "/x")})),
        R"({"a":[1,-0.5e+3,true,false,null,{"b":"\u0041\ud83d\ude00"}],"userId":"x"})",
    };
    // Characters likely to matter to a JSON parser: structure, digits and signs, letters of the
    // literals, a control character, and bytes that start, continue or break UTF-8 sequences.
    const std::string alphabet = "{}[],:\"\\ 0123456789.eE+-tfnulx\x01\x7f\x80\xbf\xc3\xed\xf0\xff";
    std::mt19937 random(11);
    int disagreements = 0;
    for (int round = 0; round < 30000; ++round) {
        std::string text = seeds[static_cast<std::size_t>(round) % std::size(seeds)];
        const int edits = 1 + static_cast<int>(random() % 3);
        // Truncation can cut the text to nothing, and the emptiness check then stops the edits
        // before a remainder by zero is taken.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
                case 0: text[at] = c; break;
                case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                case 2: text.erase(at, 1); break;
                default: text.resize(at); break;
            }
        }
        const bool reference = nlohmann::json::accept(text);
        const bool ours = ReadAsJson<LoginResponse>(text);
        // The counter rises for each disagreement, but just the first five are printed; the total
        // is checked after the loop.
        if (reference != ours && ++disagreements <= 5) {
            ADD_FAILURE() << "nlohmann " << (reference ? "accepts" : "refuses") << ": " << text;
        }
    }
    EXPECT_EQ(disagreements, 0);
}

// Drops the record type, so that readings of different records can go through the one check that
// takes a Result<void>.
template <class T>
Result<void> Outcome(const Result<T>& read) {
    if (!read) return read.Failure();
    return Success();
}

TEST(WireReadSyntax, EscapesNumbersAndLimits) {
    const auto escaped = FromJsonText<GetVersionResponse>(R"({"version":"\u0031.\u00e9\ud83d\ude00\n\/"})");
    ASSERT_TRUE(escaped.Ok()) << escaped.Failure().Text();
    EXPECT_EQ(escaped.Value().Version(), "1.\xc3\xa9\xf0\x9f\x98\x80\n/");

    // A number too small for any float becomes zero instead of an error, and the integer field
    // accepts -0.
    const auto tiny = FromJsonText<GameResultPayload>(R"({"playTime": 1e-400, "score": -0})");
    ASSERT_TRUE(tiny.Ok()) << tiny.Failure().Text();
    EXPECT_EQ(tiny.Value().PlayTime(), 0.0f);

    // 1e39 is above the largest float, about 3.4e38, but fits a double, so the field refuses it
    // and not the syntax. 1e400 exceeds a double as well and is refused below as not JSON.
    EXPECT_EQ(FromJsonText<GameResultPayload>(R"({"playTime": 1e39})").Failure().Text(),
              "field playTime: the number is out of range");
    // Texts are read by a record that declares "version", numbers by one that
    // declares "playTime" and "score".
    const auto refusedAsJson = [](const Result<void>& read) {
        return !read.Ok() && read.Failure().Text().rfind("not valid JSON", 0) == 0;
    };
    const auto asVersion = [](const char* text) { return Outcome(FromJsonText<GetVersionResponse>(text)); };
    const auto asResult = [](const char* text) { return Outcome(FromJsonText<GameResultPayload>(text)); };
    // In order: a high surrogate alone, a low one alone, a raw tab inside a text, an overlong form
    // of "/", a surrogate encoded as UTF-8, and bad bytes under a key the record does not declare.
    for (const char* broken : {R"({"version":"\ud83d"})", R"({"version":"\udc00"})", "{\"version\":\"a\tb\"}",
                               "{\"version\":\"\xc0\xaf\"}", "{\"version\":\"\xed\xa0\x80\"}", "{\"other\":\"\xc0\xaf\"}"}) {
        EXPECT_TRUE(refusedAsJson(asVersion(broken))) << broken;
    }
    // The last three are bare values, not objects. They must be reported as broken JSON, not as
    // JSON with the wrong kind of root.
    for (const char* broken : {R"({"playTime": 1e400})", R"({"score": 01})", R"({"score": 1.})", R"({"score": +1})",
                               R"({} {})", R"({"a":1,})", R"({"score": 1)", "\nnullk", "truex", "1e400"}) {
        EXPECT_TRUE(refusedAsJson(asResult(broken))) << broken;
    }
    // A NUL byte is not the end of a body: what follows it still has to be JSON.
    using namespace std::string_literals;
    // The s suffix keeps the bytes after each NUL. The lambdas above take a const char*, which
    // would end at the NUL, so these bodies go to the reader directly as strings.
    for (const std::string& broken : {"5\0gameId\":\"\"gameId\":\"a\",\"score\":60}"s, "5\0"s, "{}\0"s, "\"a\"\0 "s,
                                      "null\0"s, "{\"score\": 1}\0"s, "[1]\0x"s}) {
        EXPECT_TRUE(refusedAsJson(Outcome(FromJsonText<GameResultPayload>(broken)))) << testing::PrintToString(broken);
    }
    // Whole numbers past 64 bits are JSON: too large for a field, ignored where no field takes them.
    const std::string huge = "66666666666666666666666612345670";
    EXPECT_EQ(FromJsonText<GameResultPayload>("{\"score\": " + huge + "}").Failure().Text(),
              "field score: the number is out of range");
    EXPECT_TRUE(FromJsonText<GameResultPayload>("{\"other\": [-" + huge + "]}").Ok());
    // At the root the same number draws the complaint about kind, which shows that it was accepted
    // as JSON first.
    EXPECT_EQ(FromJsonText<GameResultPayload>(huge).Failure().Text(), "expected a JSON object, got a number");
    // The brackets balance, so depth is the one reason to refuse this text. A reader that recursed
    // without a bound could run out of stack here.
    const std::string deep = R"({"unknown":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_TRUE(refusedAsJson(asResult(deep.c_str()))) << "nesting is bounded, also under keys nobody reads";
    // Without the closing brackets the text is broken anyway; the refusal must have the same form.
    const std::string unbalanced = R"({"unknown":)" + std::string(100000, '[') + "}";
    EXPECT_TRUE(refusedAsJson(asResult(unbalanced.c_str())));
}

}  // namespace
}  // namespace common
