/*
 * A cursor walks the JSON text once, from front to back, and hands out strings, numbers and
 * punctuation as the caller asks for them. The caller looks at the next character, picks the
 * matching read, and uses SkipValue for a value it doesn't keep. Reads return false on bad syntax.
 * The first failure stores its message and moves the cursor to the end, so a caller can stop at
 * any false and find the original cause in SyntaxError. Nothing here looks past a finished value:
 * the caller skips whitespace and tests AtEnd to refuse trailing text.
 */
#pragma once
// Reads JSON text straight into records, without building a document first:
// a response of a hundred rewards is read several times faster this way than
// through a parsed DOM, and it is read on the frame-loop thread.
//
// The grammar is strict RFC 8259: UTF-8 checked, no comments, no trailing
// commas, nothing after the value, numbers in JSON's own syntax, nesting at
// most MaxDepth deep. Field rules are those of common/JsonMapper.h.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/GameType.h"

namespace common::json_detail {

// False for every type except the std::vector specialization below, which matches any element type
// and allocator.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A number as JSON wrote it: whole numbers keep their exact integer value
// while it fits in 64 bits.
struct JsonNumber {
    // The nearest double, set on every successful read. For 9007199254740993 it holds
    // 9007199254740992, while integer stays exact.
    double real = 0;
    bool fitsInt64 = false;
    // Has a meaning only while fitsInt64 is true; a whole number past 64 bits leaves the earlier
    // value here.
    std::int64_t integer = 0;
};

// Holds pointers into the caller's text and copies none of it, so that text must outlive the
// cursor.
class TextCursor {
public:
    // SkipValue recurses once per nesting level, so this also bounds the stack that hostile or
    // broken input can use.
    static constexpr int MaxDepth = 256;

    explicit TextCursor(std::string_view text) : begin(text.data()), at(text.data()), end(text.data() + text.size()) {}

    bool Failed() const { return !syntaxError.empty(); }
    const std::string& SyntaxError() const { return syntaxError; }
    // Also true after a failure, because Fail moves the cursor to the end; test Failed first to
    // tell the two apart. Trailing whitespace counts as unread text here.
    bool AtEnd() const { return at == end; }

    void SkipWhitespace() {
        while (at != end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) {
            ++at;
        }
    }

    // The next significant character, or '\0' at the end.
    char Peek() {
        SkipWhitespace();
        return at == end ? '\0' : *at;
    }

    // Skips whitespace first. After a failure Peek yields '\0', so this fails again without
    // replacing the first message.
    bool Consume(char expected) {
        if (Peek() != expected) {
            return Fail(std::string("expected '") + expected + "'");
        }
        ++at;
        return true;
    }

    // The JSON type of the value about to be read, as the mapper names types.
    const char* NextTypeName() {
        switch (Peek()) {
            case '"': return "string";
            case '{': return "object";
            case '[': return "array";
            case 't':
            case 'f': return "boolean";
            case 'n': return "null";
            // Everything else is called a number, even a stray character or the end of the text;
            // ReadNumber then refuses it as an invalid value.
            default: return "number";
        }
    }

    bool Fail(std::string what) {
        if (syntaxError.empty()) {
            // The offset must be taken before the cursor jumps to the end, or every error would
            // name the last byte. The appended text also keeps the message from being empty, which
            // is what Failed relies on.
            syntaxError = what + " at byte " + std::to_string(at - begin);
        }
        at = end;
        return false;
    }

    // Doesn't skip whitespace, so Peek has to come first. It doesn't look behind the word either:
    // "nullk" reads as null and leaves k for the next Consume or end check to refuse.
    bool ReadLiteral(std::string_view word) {
        // The length is compared first, so that memcmp stays within the text.
        if (static_cast<std::size_t>(end - at) < word.size() || std::memcmp(at, word.data(), word.size()) != 0) {
            return Fail("invalid literal");
        }
        at += word.size();
        return true;
    }

    // Replaces out with the unescaped text, without the quotes. On failure out may hold the part
    // read so far.
    bool ReadString(std::string& out) {
        out.clear();
        if (!Consume('"')) {
            return false;
        }
        while (true) {
            // Plain ASCII is copied a run at a time; the run stops at a quote, a backslash, a
            // control character or a byte that starts a multi-byte character.
            const char* run = at;
            while (at != end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20 &&
                   static_cast<unsigned char>(*at) < 0x80) {
                ++at;
            }
            out.append(run, at);
            if (at == end) {
                return Fail("unterminated string");
            }
            const auto c = static_cast<unsigned char>(*at);
            if (c == '"') {
                ++at;
                return true;
            }
            if (c == '\\') {
                if (!ReadEscape(out)) {
                    return false;
                }
            } else if (c < 0x20) {
                return Fail("control character in string");
            } else if (!ReadUtf8Sequence(out)) {
                return false;
            }
        }
    }

    // Walks the grammar first and converts afterwards, since from_chars alone would accept forms
    // JSON forbids, such as "1." or "01".
    bool ReadNumber(JsonNumber& number) {
        SkipWhitespace();
        const char* start = at;
        if (at != end && *at == '-') {
            ++at;
        }
        if (at == end || !IsDigit(*at)) {
            return Fail("invalid value");
        }
        // A leading zero stands alone: "012" reads as 0 and leaves "12", which the next token
        // check refuses.
        if (*at == '0') {
            ++at;
        } else {
            SkipDigits();
        }
        bool whole = true;
        if (at != end && *at == '.') {
            whole = false;
            ++at;
            if (at == end || !IsDigit(*at)) {
                return Fail("invalid number");
            }
            SkipDigits();
        }
        if (at != end && (*at == 'e' || *at == 'E')) {
            whole = false;
            ++at;
            if (at != end && (*at == '+' || *at == '-')) {
                ++at;
            }
            if (at == end || !IsDigit(*at)) {
                return Fail("invalid number");
            }
            SkipDigits();
        }
        const auto parsed = std::from_chars(start, at, number.real);
        // from_chars gives the same error for too large and too small and leaves the number
        // unchanged, so the digits themselves have to tell which it was.
        if (parsed.ec == std::errc::result_out_of_range && Underflows(start, at)) {
            // Too small for a double: JSON readers take it as zero.
            number.real = *start == '-' ? -0.0 : 0.0;
        } else if (parsed.ec != std::errc{} || !std::isfinite(number.real)) {
            return Fail("number out of range");
        }
        // 3.0 counts as whole; a value too large to be exact in a double does not.
        number.fitsInt64 = false;
        if (whole) {
            // A failure here only means more than 64 bits: 9223372036854775808 still succeeds as a
            // number, with real alone to use.
            number.fitsInt64 = std::from_chars(start, at, number.integer).ec == std::errc{};
        } else if (std::trunc(number.real) == number.real && std::fabs(number.real) <= 9.0e15) {
            // Below 9.0e15 a double holds every whole number exactly, so the cast loses nothing:
            // 1e3 gives 1000, while 1e16 is left as real only.
            number.integer = static_cast<std::int64_t>(number.real);
            number.fitsInt64 = true;
        }
        return true;
    }

    // Reads past any value, checking it as strictly as a value that is kept.
    bool SkipValue(int depth = 0) {
        if (depth > MaxDepth) {
            return Fail("nesting too deep");
        }
        switch (Peek()) {
            case '"': return ReadString(scratch);
            case 't': return ReadLiteral("true");
            case 'f': return ReadLiteral("false");
            case 'n': return ReadLiteral("null");
            case '[': {
                ++at;
                if (Peek() == ']') {
                    ++at;
                    return true;
                }
                // After a comma another item is required, so "[1,]" fails when the closing bracket
                // is read as a value.
                do {
                    if (!SkipValue(depth + 1)) {
                        return false;
                    }
                } while (ConsumeIf(','));
                return Consume(']');
            }
            case '{': {
                ++at;
                if (Peek() == '}') {
                    ++at;
                    return true;
                }
                do {
                    // A nested value may overwrite the key in scratch, which does no harm because
                    // a skipped key is not used again.
                    if (!ReadString(scratch) || !Consume(':') || !SkipValue(depth + 1)) {
                        return false;
                    }
                } while (ConsumeIf(','));
                return Consume('}');
            }
            default: {
                JsonNumber ignored;
                return ReadNumber(ignored);
            }
        }
    }

    // Unlike Consume, a mismatch is no error, which lets it end a list loop; the whitespace before
    // the character is skipped either way.
    bool ConsumeIf(char expected) {
        if (Peek() != expected) {
            return false;
        }
        ++at;
        return true;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Whether a number that does not fit a double is too small rather than
    // too large: its first significant digit lies below the units place.
    static bool Underflows(const char* text, const char* stop) {
        if (*text == '-') {
            ++text;
        }
        long integerDigits = 0;
        for (const char* q = text; q != stop && IsDigit(*q); ++q) {
            ++integerDigits;
        }
        const char* p = text;
        while (p != stop && *p != 'e' && *p != 'E') {
            ++p;
        }
        long exponent = 0;
        if (p != stop) {
            ++p;
            // ReadNumber has already required a digit after the exponent mark and its sign, so
            // there is a character to look at.
            const bool negative = *p == '-';
            if (*p == '+' || *p == '-') {
                ++p;
            }
            for (; p != stop; ++p) {
                // The cap keeps a long run of exponent digits from overflowing the long.
                exponent = std::min(exponent * 10 + (*p - '0'), 100000L);
            }
            exponent = negative ? -exponent : exponent;
        }
        return MagnitudeOf(text, stop, integerDigits) + exponent < 0;
    }

    // The decimal exponent of the first significant digit of the mantissa.
    static long MagnitudeOf(const char* text, const char* stop, long integerDigits) {
        long index = 0;
        for (const char* p = text; p != stop && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                continue;
            }
            if (*p != '0') {
                // Counted from the units place: "123" has three integer digits and index 0, giving
                // 2; "0.001" has one and index 3, giving -3.
                return integerDigits - 1 - index;
            }
            ++index;
        }
        return 0;
    }
    void SkipDigits() {
        while (at != end && IsDigit(*at)) {
            ++at;
        }
    }

    // Expects a code point up to U+10FFFF that is no surrogate, as ReadEscape ensures. U+20AC
    // becomes E2 82 AC.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool ReadHex4(std::uint32_t& code) {
        // Checked once for all four digits, so the loop can advance without testing for the end.
        if (end - at < 4) {
            return Fail("truncated \\u escape");
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at++;
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return Fail("invalid \\u escape");
            }
        }
        return true;
    }

    bool ReadEscape(std::string& out) {
        // The cursor stands on the backslash that ReadString found.
        ++at;
        if (at == end) {
            return Fail("unterminated string");
        }
        const char c = *at++;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return Fail("invalid escape");
        }
        std::uint32_t code = 0;
        if (!ReadHex4(code)) {
            return false;
        }
        // A valid low half is consumed together with its high half below, so one met here has no
        // partner.
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return Fail("lone low surrogate");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end - at < 2 || at[0] != '\\' || at[1] != 'u') {
                return Fail("high surrogate without its pair");
            }
            at += 2;
            if (!ReadHex4(low)) {
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                return Fail("high surrogate without its pair");
            }
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // One multi-byte UTF-8 character, refusing overlong forms, surrogates and
    // code points past U+10FFFF.
    bool ReadUtf8Sequence(std::string& out) {
        const auto lead = static_cast<unsigned char>(*at);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 could only start overlong forms, and 80 to BF only continue a character, so
        // none of them is a valid lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the second byte needs a narrower range. After E0 a byte below A0 would be
            // overlong, and after ED one above 9F would be a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0 a byte below 90 would be overlong, and after F4 one above 8F would pass
            // U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return Fail("ill-formed UTF-8");
        }
        if (end - at < length) {
            return Fail("ill-formed UTF-8");
        }
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(at[i]);
            const unsigned char min = i == 1 ? low : 0x80;
            const unsigned char max = i == 1 ? high : 0xBF;
            if (next < min || next > max) {
                return Fail("ill-formed UTF-8");
            }
        }
        // Appended only once all bytes are checked, so a failure reports the offset of the lead
        // byte and adds nothing to out.
        out.append(at, at + length);
        at += length;
        return true;
    }

    // Kept only to compute the byte offset in error messages.
    const char* begin;
    const char* at;
    const char* end;
    std::string syntaxError;
    // Takes skipped strings and keys, which are still fully checked, and keeps its capacity from
    // one to the next.
    std::string scratch;
};

}  // namespace common::json_detail
