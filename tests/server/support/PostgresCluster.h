#pragma once
// A throw-away PostgreSQL cluster for tests: initdb and pg_ctl in a temporary
// directory, reachable only through a unix socket there. As root it runs as
// the `postgres` (else `nobody`) user, because PostgreSQL refuses root.
// Failing to start it is a test failure, never a skip.

#include <filesystem>
#include <memory>
#include <string>

namespace server::test {

class PostgresCluster {
public:
    // The process-wide cluster, started on first use and stopped at exit.
    static PostgresCluster& Shared();
    ~PostgresCluster();

    // Creates an empty database and returns its connection URL.
    std::string CreateDatabase();

private:
    PostgresCluster();
    std::string Url(const std::string& database) const;

    std::filesystem::path dir;
    std::filesystem::path binaries;
    int counter = 0;
};

}  // namespace server::test
