/*
 * Starts a PostgreSQL server when Shared() is first called and gives each CreateDatabase() call a
 * new database on it. The constructor's steps depend on their order: the directory must exist and
 * belong to the account from RunAs() before initdb fills it, and pg_ctl needs what initdb wrote.
 * The destructor stops the server under the same account before deleting its files.
 */
#include "tests/server/support/PostgresCluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/server/support/Processes.h"

namespace server::test {

namespace {

std::filesystem::path FindBinaries() {
    std::filesystem::path root = "/usr/lib/postgresql";
    std::error_code error;
    // With the error code, a missing root gives an empty loop rather than an exception, so the
    // clearer message below is reached.
    for (const auto& entry : std::filesystem::directory_iterator(root, error))
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) return entry.path() / "bin";
    throw std::runtime_error("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb): "
                             "install the postgresql package");
}

// Empty means that the current user is kept, which RunProgram() understands as no switch.
std::string RunAs() {
    if (geteuid() != 0) return {};
    return getpwnam("postgres") ? "postgres" : "nobody";
}

}  // namespace

PostgresCluster& PostgresCluster::Shared() {
    // Initialised once even if threads race here; if the constructor throws, the next call tries
    // again.
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() : binaries(FindBinaries()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "markerplay-pg-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    dir = pattern;
    auto user = RunAs();
    if (!user.empty()) {
        const passwd* pw = getpwnam(user.c_str());
        if (chown(dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) throw std::runtime_error("cannot hand the cluster over");
    }
    auto data = (dir / "data").string();
    if (RunProgram({(binaries / "initdb").string(), "-D", data, "-A", "trust", "-U", "markerplay", "-E", "UTF8",
                    "--locale=C", "--no-sync"},
                   user, "/dev/null") != 0)
        throw std::runtime_error("initdb failed in " + dir.string());
    // `-w` returns only once the server is ready. The empty listen_addresses turns TCP off, and
    // fsync=off gives up crash safety for speed, as the data is discarded anyway.
    if (RunProgram({(binaries / "pg_ctl").string(), "-D", data, "-l", (dir / "log").string(), "-w", "-o",
                    "-k " + dir.string() + " -c listen_addresses= -c fsync=off -c max_connections=200", "start"},
                   user, "/dev/null") != 0)
        throw std::runtime_error("pg_ctl start failed; see " + (dir / "log").string());
}

PostgresCluster::~PostgresCluster() {
    // An immediate stop skips the clean shutdown work; `-w` waits, so the files are no longer in
    // use when they are removed.
    RunProgram({(binaries / "pg_ctl").string(), "-D", (dir / "data").string(), "-m", "immediate", "-w", "stop"},
               RunAs(), "/dev/null");
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

std::string PostgresCluster::Url(const std::string& database) const {
    // The host is a directory, which libpq takes as the place of the unix socket.
    return "postgresql:///" + database + "?host=" + dir.string() + "&user=markerplay";
}

std::string PostgresCluster::CreateDatabase() {
    std::string name = "test" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    // CREATE DATABASE needs a connection to some existing database, and initdb makes "postgres".
    PGconn* conn = PQconnectdb(Url("postgres").c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* result = PQexec(conn, ("CREATE DATABASE " + name).c_str());
        ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    // Copied before PQfinish(), which frees the connection and its message.
    std::string message = PQerrorMessage(conn);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("cannot create a test database: " + message);
    return Url(name);
}

}  // namespace server::test
