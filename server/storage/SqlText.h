#pragma once
// Reading SQL text the way the database does, for the two rewrites the
// storage layer needs: `?` placeholders to PostgreSQL's `$1, $2, ...`, and a
// migration step into single statements. A `?` or `;` inside a string literal
// ('it''s'), a quoted identifier ("a;b"), a dollar-quoted body ($$...$$,
// $tag$...$tag$) or a comment (-- to the line's end, /* ... */, nested) is
// text, not syntax.

#include <string>
#include <string_view>
#include <vector>

namespace server {

// Every `?` outside quotes and comments becomes `$1`, `$2`, ... in order.
std::string NumberPlaceholders(std::string_view sql);

// The statements of `sql`, split at each `;` outside quotes and comments;
// pieces with nothing but blanks and comments are left out.
std::vector<std::string> SplitStatements(std::string_view sql);

}  // namespace server
