#pragma once
// The game server's address: a designer-set configuration asset with a
// primary and a backup address and a run-time choice between them.
//
// Addresses are joined to endpoints by plain concatenation, so they carry no
// trailing slash ("http://127.0.0.1:8080").

#include <string>

namespace app {

class ConnectionAddressConfiguration {
public:
    ConnectionAddressConfiguration() = default;
    ConnectionAddressConfiguration(std::string thePrimaryServerAddress, std::string theBackupServerAddress)
        : primaryServerAddress(std::move(thePrimaryServerAddress)),
          backupServerAddress(std::move(theBackupServerAddress)) {}

    // Read afresh for every request, so a toggle applies to the next one.
    const std::string& ServerAddress() const {
        return isPrimaryServerEnabled ? primaryServerAddress : backupServerAddress;
    }
    // Switches between primary and backup. The asset is otherwise read-only
    // shared data, so the choice is the one thing that changes at run time;
    // it is never stored and every load starts on the primary address.
    void ToggleAddress() const { isPrimaryServerEnabled = !isPrimaryServerEnabled; }

    template <class V>
    void Visit(V& v) {
        v.Field("primaryServerAddress", primaryServerAddress);
        v.Field("backupServerAddress", backupServerAddress);
    }

private:
    std::string primaryServerAddress;
    std::string backupServerAddress;
    mutable bool isPrimaryServerEnabled = true;
};

}  // namespace app
