// Costs of the device services that run inside a frame: reading a reward's
// date, drawing a reward's QR code, and finding out that no keyring answers.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/device/DateCulture.h"
#include "engine/qr/QrImage.h"
#include "engine/storage/SecretServiceCredentialStore.h"

namespace {

void ParseDate(benchmark::State& state, const char* locale, const char* text) {
    const engine::IcuDateCulture culture(locale, "Europe/Warsaw");
    for (auto _ : state) benchmark::DoNotOptimize(culture.Parse(text));
}
BENCHMARK_CAPTURE(ParseDate, Iso8601, "pl_PL", "2019-03-15T14:05:09Z");
BENCHMARK_CAPTURE(ParseDate, NumericPolish, "pl_PL", "15.03.2019 14:05:09");
BENCHMARK_CAPTURE(ParseDate, WrittenEnglish, "en_US", "Mar 15, 2019, 2:05:09 PM");
BENCHMARK_CAPTURE(ParseDate, Invalid, "en_US", "not a date at all");

void EncodeRewardQr(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::EncodeQrImage("a3f0c1d2-7e4b-4c1a-9f10-2b6c8d9e0f11"));
}
BENCHMARK(EncodeRewardQr);

void NoKeyringProbe(benchmark::State& state) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/markerplay-bus", 1);
    ::unsetenv("DISPLAY");
    std::string reason;
    for (auto _ : state) benchmark::DoNotOptimize(engine::SecretServiceCredentialStore::Connect(reason));
}
BENCHMARK(NoKeyringProbe)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
