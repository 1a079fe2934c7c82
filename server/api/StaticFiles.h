#pragma once
// The web client's files, served at "/" beside the API (serve --web DIR), so
// the client's requests are same-origin. A path names a file inside the
// folder or nothing: only plain names are accepted (letters, digits, '.',
// '-', '_' and '/' between non-hidden segments), and a file reached through a
// link that leaves the folder is not served. "/" is the page itself.
//
// Every answer carries a Content-Security-Policy that lets the page load only
// its own files and talk only to its own origin (WebAssembly compiled from
// them, camera pictures as media), and refuses framing. A file with a
// pre-compressed twin (NAME.gz) is sent compressed to clients that accept
// gzip. Names that carry a content hash (markerplay.3f9a2c1d.wasm) never
// change and are cached for a year; every other file is revalidated.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/api/ApiRouter.h"
#include "server/api/HttpMessages.h"

namespace server {

class StaticFiles {
public:
    // Throws std::invalid_argument when `folder` is not a folder.
    explicit StaticFiles(const std::filesystem::path& folder);

    // 404 when the path names no servable file.
    HttpResponse Answer(const HttpRequest& request) const;

    // The type sent for a file name, by its extension.
    static std::string ContentTypeOf(std::string_view name);
    static bool IsHashedName(std::string_view name);
    static const std::string& ContentSecurityPolicy();

private:
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

    std::filesystem::path root;
};

// GET (and HEAD) of every path the API does not answer.
void AddStaticRoutes(ApiRouter& router, const std::filesystem::path& folder);

}  // namespace server
