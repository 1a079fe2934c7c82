/*
 * Runs a server inside the test process and talks to it over loopback. The constructor fills in
 * the settings, creates the instance and its admin access, binds, and only then starts the serving
 * thread and the client, which needs the real port. Get() and Post() turn httplib results into
 * Reply values, while Raw() goes past the client with a plain socket. Both log readers flush the
 * instance's logs before they read.
 */
#include "tests/server/support/TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

#include "server/core/Random.h"
#include "tests/server/support/PostgresCluster.h"

namespace server::test {

std::string BackendName(Backend backend) { return backend == Backend::Sqlite ? "Sqlite" : "Postgres"; }

std::string Reply::Header(const std::string& name) const {
    // httplib::Headers ignores case, so `content-type` finds `Content-Type`.
    auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

// A body that is not JSON parses to a discarded value, which is no object, so it gives "" as well.
std::string Reply::Error() const {
    auto json = Json();
    return json.is_object() && json.contains("error") && json["error"].is_string() ? json["error"].get<std::string>()
                                                                                    : "";
}

TestServer::TestServer(Backend backend, Settings settings)
    : clock(std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count()) {
    settings.address = "127.0.0.1";
    // Port 0 lets the system pick a free one, which Bind() returns below.
    settings.port = 0;
    settings.dataDir = dir.Path();
    settings.locationRefreshSeconds = 0;  // the tests refresh explicitly
    settings.threads = 16;
    if (settings.accessLog.empty()) settings.accessLog = (dir.Path() / "access.log").string();
    accessLogFile = settings.accessLog;
    // A new database for each server keeps tests from seeing one another's rows.
    if (backend == Backend::Postgres) settings.databaseUrl = PostgresCluster::Shared().CreateDatabase();
    databaseUrl = settings.databaseUrl;
    instance = std::make_unique<ServerInstance>(settings, log, clock);
    admin = std::make_unique<Admin>(instance->Storage());
    port = instance->Bind();
    // Thrown while `serving` holds no thread yet: destroying a joinable std::thread would end the
    // process.
    if (port <= 0) throw std::runtime_error("the test server could not bind");
    serving = std::thread([this] { instance->Run(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_read_timeout(10);
}

TestServer::~TestServer() {
    // Must come before join(), which waits until Run() has returned.
    instance->Stop();
    serving.join();
}

namespace {
Reply ToReply(const httplib::Result& result) {
    // A request that got no answer becomes a default Reply with status 0.
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("Content-Type"), result->headers};
}
httplib::Headers AuthHeaders(const std::string& token) {
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}
}  // namespace

Reply TestServer::Get(const std::string& path, const std::string& accessToken) {
    return ToReply(client->Get(path, AuthHeaders(accessToken)));
}

Reply TestServer::Post(const std::string& path, const std::string& body, const std::string& accessToken) {
    return ToReply(client->Post(path, AuthHeaders(accessToken), body, "application/json"));
}

std::string TestServer::Raw(const std::string& bytes, const std::string& stopAt) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        char buffer[4096];
        // Searching the whole answer finds a `stopAt` split between two reads, and looking before
        // recv() avoids waiting for more once it is there. recv() gives 0 when the peer has closed
        // and -1 on an error or timeout.
        for (ssize_t n; (stopAt.empty() || answer.find(stopAt) == std::string::npos) &&
                        (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

std::string TestServer::ServerLog() const {
    instance->FlushLogs();
    return logText.str();
}

std::vector<nlohmann::json> TestServer::AccessLog() const {
    instance->FlushLogs();
    std::vector<nlohmann::json> lines;
    std::ifstream in(accessLogFile);
    // With exceptions off, a malformed line stays in the list as a discarded value instead of
    // ending the read.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

// Adds the user through the admin object, then logs in over HTTP; any status but 200 throws.
nlohmann::json TestServer::CreateAndLogin(const std::string& login, const std::string& password) {
    admin->AddUser(login, password);
    auto reply = Post("/api/login", nlohmann::json{{"login", login}, {"password", password}}.dump());
    if (reply.status != 200) throw std::runtime_error("login failed: " + reply.body);
    return reply.Json();
}

void TestServer::AddLocationsAt(double latitude, double longitude, double radiusMetres) {
    std::vector<LocationRecord> locations;
    for (auto type : common::AllGameTypes) locations.push_back({{}, type, latitude, longitude, radiusMetres, {}, {}});
    admin->AddLocations(locations);
    RefreshLocations();
}

std::string AccessTokenOf(const nlohmann::json& loginResponse) {
    // at() throws on a missing key, so a response without tokens fails here instead of yielding an
    // empty one.
    return loginResponse.at("tokenData").at("accessToken").get<std::string>();
}

std::string RefreshTokenOf(const nlohmann::json& loginResponse) {
    return loginResponse.at("tokenData").at("refreshToken").get<std::string>();
}

}  // namespace server::test
