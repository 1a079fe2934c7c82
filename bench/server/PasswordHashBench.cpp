// Verifications per second of the login's password hash on 1, 2, ... up to
// as many threads as the cores this process may use (taskset decides): on as
// many threads as the server runs hashes at once, it is what logins can reach
// at best on those cores, since each login verifies one hash.

#include <benchmark/benchmark.h>

#include "server/auth/PasswordHasher.h"
#include "server/core/Machine.h"

namespace {

const server::PasswordHasher& Hasher() {
    // As many at once as the benchmark has threads.
    static const server::PasswordHasher hasher(server::UsableCores());
    return hasher;
}

void VerifyPassword(benchmark::State& state) {
    static const std::string hash = Hasher().Hash("bench-password");
    for (auto _ : state) benchmark::DoNotOptimize(Hasher().Verify(hash, "bench-password"));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(VerifyPassword)->Unit(benchmark::kMillisecond)->UseRealTime()->DenseThreadRange(1, server::UsableCores());

}  // namespace

BENCHMARK_MAIN();
