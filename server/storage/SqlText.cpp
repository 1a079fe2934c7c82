#include "server/storage/SqlText.h"

#include <cctype>

namespace server {

namespace {

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Calls `code(i)` for each index of `sql` that is SQL syntax, i.e. outside
// every literal, quoted identifier and comment. An unterminated one runs to
// the end of the text, as the database would read it.
template <class Visit>
void ForEachCodeIndex(std::string_view sql, Visit code) {
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A doubled quote inside is an escaped one.
            for (++i; i < n; ++i) {
                if (sql[i] != c) continue;
                if (i + 1 < n && sql[i + 1] == c) {
                    ++i;
                    continue;
                }
                break;
            }
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            int depth = 0;
            while (i < n) {
                if (sql.compare(i, 2, "/*") == 0) {
                    ++depth;
                    i += 2;
                } else if (sql.compare(i, 2, "*/") == 0) {
                    i += 2;
                    if (--depth == 0) break;
                } else {
                    ++i;
                }
            }
        } else if (c == '$' && (i == 0 || !IsIdentifierChar(sql[i - 1]))) {
            // $tag$ ... $tag$, where the tag is empty or an identifier; a `$`
            // followed by digits is a numbered parameter, not a quote.
            std::size_t end = i + 1;
            while (end < n && IsIdentifierChar(sql[end]) && !std::isdigit(static_cast<unsigned char>(sql[i + 1])))
                ++end;
            if (end < n && sql[end] == '$') {
                const std::string_view tag = sql.substr(i, end - i + 1);
                const auto close = sql.find(tag, end + 1);
                i = close == std::string_view::npos ? n : close + tag.size();
            } else {
                code(i++);
            }
        } else {
            code(i++);
        }
    }
}

}  // namespace

std::string NumberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    std::size_t copied = 0;
    ForEachCodeIndex(sql, [&](std::size_t i) {
        if (sql[i] != '?') return;
        out.append(sql.substr(copied, i - copied));
        out += '$' + std::to_string(next++);
        copied = i + 1;
    });
    out.append(sql.substr(copied));
    return out;
}

std::vector<std::string> SplitStatements(std::string_view sql) {
    std::vector<std::string> statements;
    std::size_t start = 0;
    bool hasCode = false;
    auto finish = [&](std::size_t end) {
        if (hasCode) statements.emplace_back(sql.substr(start, end - start));
        start = end + 1;
        hasCode = false;
    };
    ForEachCodeIndex(sql, [&](std::size_t i) {
        if (sql[i] == ';') {
            finish(i);
        } else if (!std::isspace(static_cast<unsigned char>(sql[i]))) {
            hasCode = true;
        }
    });
    finish(sql.size());
    return statements;
}

}  // namespace server
