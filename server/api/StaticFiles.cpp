/*
 * Maps a request path to a file under one folder and answers with its bytes and headers. Answer
 * asks Resolve for the real file, prefers a gzip twin when the client admits it, and sends 404
 * when nothing can be read. The only state is the canonical root, fixed at construction, and files
 * are read afresh for each request. AddStaticRoutes ties one shared instance to the router.
 */
#include "server/api/StaticFiles.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace server {
namespace {

constexpr std::string_view IndexFile = "markerplay.html";

// Spelled out in ASCII, so the locale has no say; '%', '\' and bytes above 127 are refused.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// Whether the text of a request path is made of plain, non-hidden segments.
bool IsPlainPath(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    std::size_t start = 1;
    // The bound is <= so that a trailing slash yields one last, empty segment: in "/a/" start
    // reaches 3, the size, and the path is refused. "/" fails the same way, which is why Resolve
    // treats it separately.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto segment = path.substr(start, end - start);
        // The test on a leading '.' also rejects "." and "..", so no accepted path climbs out of
        // the folder by its text.
        if (segment.empty() || segment.front() == '.' ||
            !std::all_of(segment.begin(), segment.end(), IsNameCharacter)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only the input stream is checked: inserting an empty file sets failbit on bytes, yet it
    // should come back as an empty string rather than as a failure.
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

// Whether an Accept-Encoding header admits gzip (a q=0 refuses it).
bool AcceptsGzip(std::string_view header) {
    std::size_t start = 0;
    while (start < header.size()) {
        auto end = std::min(header.find(',', start), header.size());
        std::string item(header.substr(start, end - start));
        item.erase(std::remove(item.begin(), item.end(), ' '), item.end());
        std::transform(item.begin(), item.end(), item.begin(), [](unsigned char c) { return std::tolower(c); });
        // "GZIP; q=0.5" has become "gzip;q=0.5" here, so the coding is "gzip" and it is not
        // refused; "gzip;q=0" is. Without a semicolon, substr takes the whole item.
        const auto semicolon = item.find(';');
        const std::string coding = item.substr(0, semicolon);
        const bool refused = semicolon != std::string::npos &&
                             (item.substr(semicolon + 1) == "q=0" || item.substr(semicolon + 1).starts_with("q=0.0") ||
                              item.substr(semicolon + 1) == "q=0.");
        if ((coding == "gzip" || coding == "x-gzip") && !refused) return true;
        start = end + 1;
    }
    return false;
}

HttpResponse NotFound() {
    auto answer = ApiRouter::Error(404, "not_found", "no such resource");
    return answer;
}

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& folder) {
    std::error_code error;
    // Canonical, with links resolved, because Resolve compares it part by part with the canonical
    // path of each file.
    root = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(root)) {
        throw std::invalid_argument("the web folder " + folder.string() + " is not a folder");
    }
}

std::string StaticFiles::ContentTypeOf(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> types[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    };
    // The comparison is case-sensitive: "a.PNG" falls through to the general binary type.
    for (const auto& [extension, type] : types) {
        if (name.ends_with(extension)) return std::string(type);
    }
    return "application/octet-stream";
}

bool StaticFiles::IsHashedName(std::string_view name) {
    // NAME.HASH.EXT with a hash of at least eight hexadecimal digits.
    const auto slash = name.rfind('/');
    const auto base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const auto last = base.rfind('.');
    // A dot at position 0 leaves no room for a hash, and last - 1 would wrap round and make the
    // next rfind search the whole name.
    if (last == std::string_view::npos || last == 0) return false;
    const auto before = base.rfind('.', last - 1);
    if (before == std::string_view::npos) return false;
    // In "markerplay.3f9a2c1d.wasm" the dots stand at 10 and 19, so this takes the 8 characters
    // from 11. "app.min.js" yields "min", which is too short. Capital hex digits do not count.
    const auto hash = base.substr(before + 1, last - before - 1);
    return hash.size() >= 8 && std::all_of(hash.begin(), hash.end(),
                                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

const std::string& StaticFiles::ContentSecurityPolicy() {
    static const std::string policy =
        "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' blob: data:; "
        "media-src 'self' blob: mediastream:; connect-src 'self'; worker-src 'self'; manifest-src 'self'; "
        "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
    return policy;
}

std::optional<std::filesystem::path> StaticFiles::Resolve(std::string_view path) const {
    // The leading slash must go: joining root with an absolute path would discard root. The empty
    // path is guarded because substr(1) would throw on it; the next line then refuses it.
    const std::string_view relative = path == "/" ? IndexFile : path.substr(path.empty() ? 0 : 1);
    if (path != "/" && !IsPlainPath(path)) return std::nullopt;
    std::error_code error;
    const auto file = std::filesystem::canonical(root / std::string(relative), error);
    if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // A link inside the folder may point anywhere: what it reaches must be inside too.
    const auto inside = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // mismatch compares whole path components, so with root /srv/web the file /srv/web2/a stops at
    // "web" and is refused, though its text begins alike.
    if (inside.first != root.end()) return std::nullopt;
    return file;
}

HttpResponse StaticFiles::Answer(const HttpRequest& request) const {
    const auto file = Resolve(request.path);
    if (!file) return NotFound();
    HttpResponse answer;
    // Taken from the resolved file, before the twin is considered, so a compressed script is still
    // labelled as a script.
    answer.contentType = ContentTypeOf(file->filename().string());
    std::optional<std::string> body;
    if (AcceptsGzip(request.acceptEncoding)) {
        auto twin = *file;
        twin += ".gz";
        std::error_code error;
        // The assignment is part of the condition: the header is added only when the twin's bytes
        // were read. If that fails, body stays empty and the plain file is tried below.
        if (std::filesystem::is_regular_file(twin, error) && (body = ReadFile(twin))) {
            answer.headers.emplace_back("Content-Encoding", "gzip");
        }
    }
    if (!body) body = ReadFile(*file);
    if (!body) return NotFound();
    answer.body = std::move(*body);
    // Sent with the plain form too, so that a shared cache does not hand one client's encoding to
    // another that cannot read it.
    answer.headers.emplace_back("Vary", "Accept-Encoding");
    // Judged by the requested path, not by the file a link leads to; "/" carries no hash, so the
    // page is revalidated.
    answer.headers.emplace_back("Cache-Control",
                                IsHashedName(request.path) ? "public, max-age=31536000, immutable" : "no-cache");
    answer.headers.emplace_back("Content-Security-Policy", ContentSecurityPolicy());
    answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
    answer.headers.emplace_back("Referrer-Policy", "no-referrer");
    answer.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
    answer.headers.emplace_back("Permissions-Policy", "camera=(self), geolocation=(self)");
    return answer;
}

void AddStaticRoutes(ApiRouter& router, const std::filesystem::path& folder) {
    // The handler's copy of the pointer keeps the files object alive after this function returns.
    // A bad folder throws here, before a route is added.
    auto files = std::make_shared<const StaticFiles>(folder);
    router.AddPrefix("GET", "/", "/<web file>", ApiRouter::Cost::Blocking,
                     [files](const HttpRequest& request) { return files->Answer(request); });
}

}  // namespace server
