// Client-side costs of a request, apart from the network:
//   BM_RequestPipeline    SendRequest → dispatch → response handling → typed
//                         callback, 1 KB JSON each way, on an HTTP client that
//                         answers at once (everything but the transport)
//   BM_LoopbackExchange   one exchange of the real client with a loopback
//                         server: the transport and server, for scale
//   BM_NewTlsConnection   a fresh HTTPS connection with the system CA directory;
//                         worst_poll_us is the longest single Poll(), the most
//                         one frame waits for the handshake
//   BM_ParseRewards       a RewardsResponse of 100 rewards from JSON text
//   BM_WritePayload       a 1 KB payload record to JSON text

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/NetworkSystem/NetworkConnection.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/ResponseHandler.h"
#include "common/WireCodec.h"
#include "common/WireRecords.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpPolling.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/SetField.h"
#include "fixtures/TestCertificate.h"

namespace {

// Finishes every exchange as soon as it starts, with a fixed answer.
class AnsweringClient final : public engine::IHttpClient {
public:
    explicit AnsweringClient(std::string theAnswer) : answer(std::move(theAnswer)) {}
    engine::Result<void> Start(std::shared_ptr<engine::HttpExchange> exchange) override {
        exchange->CompleteWithResponse(200, answer);
        return engine::Success();
    }
    void Poll() override {}
    std::size_t Running() const override { return 0; }

private:
    std::string answer;
};

std::string RewardsJson(int count) {
    std::vector<common::RewardResponse> rewards;
    for (int i = 0; i < count; ++i) {
        rewards.emplace_back(std::to_string(1000 + i), "nagroda-" + std::to_string(i), "2026-12-22T23:10:05",
                             "/icons/nagroda-" + std::to_string(i) + ".png");
    }
    return common::ToJsonText(common::RewardsResponse(std::move(rewards)));
}

void BM_RequestPipeline(benchmark::State& state) {
    // About 1 KB of JSON each way: a login with a long password out, a
    // version text of the same size back.
    const common::LoginPayload payload("jan.kowalski@example.com", std::string(960, 'p'));
    AnsweringClient client(common::ToJsonText(common::GetVersionResponse(std::string(1000, '1'))));
    engine::VirtualClock clock;
    engine::World world(clock, 1);
    world.Services().Set<engine::IHttpClient>(client);
    engine::Scene& scene = world.CreateScene("Services");
    engine::SceneObject& network = scene.CreateRoot("Network");
    network.AddComponent<app::ReferencesParent>("BENCH_NETWORK");
    auto& connection = network.AddComponent<app::NetworkConnection>();
    fixtures::SetField(connection, "connectionAddressConfiguration",
                       std::make_shared<const app::ConnectionAddressConfiguration>("http://127.0.0.1:8080", ""));
    fixtures::SetField(
        connection, "requestsConfiguration",
        std::vector<std::shared_ptr<const app::RequestConfiguration>>{std::make_shared<app::RequestConfiguration>(
            app::RequestType::Login, false, false, "/api/login", app::RequestMethod::POST)});
    auto& handler = network.AddComponent<app::ResponseHandler>();
    fixtures::SetField(handler, "networkParentId", std::string("BENCH_NETWORK"));
    world.Activate(scene);
    world.Step();

    std::size_t answered = 0;
    for (auto _ : state) {
        connection.SendRequest(app::RequestBuilder()
                                   .OfType(app::RequestType::Login)
                                   .WithPayload(payload)
                                   .WithCompletionCallback<common::GetVersionResponse>(
                                       [&](common::GetVersionResponse response) { answered += response.Version().size(); })
                                   .Build());
        // The dispatch frame, then the frame whose sequence hands the answer on.
        world.Step();
        world.Step();
    }
    if (answered != static_cast<std::size_t>(state.iterations()) * 1000) {
        state.SkipWithError("a response did not reach its callback");
    }
}
BENCHMARK(BM_RequestPipeline);

void BM_LoopbackExchange(benchmark::State& state) {
    fixtures::LoopbackHttpServer server;
    const std::string answer = common::ToJsonText(common::GetVersionResponse(std::string(1000, '1')));
    server.Routes().Post("/api/login", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(answer, "application/json");
    });
    server.Start();
    engine::CurlHttpClient client;
    const std::string body = common::ToJsonText(common::LoginPayload("jan.kowalski@example.com", std::string(960, 'p')));
    for (auto _ : state) {
        auto exchange = std::make_shared<engine::HttpExchange>(server.Address() + "/api/login", "POST",
                                                               engine::HttpResponseKind::Text);
        exchange->SetRequestHeader("Content-Type", "application/json");
        exchange->SetBody(body);
        client.Start(exchange);
        while (!exchange->IsDone()) {
            client.Poll();
        }
        benchmark::DoNotOptimize(exchange->ResponseText().data());
    }
}
BENCHMARK(BM_LoopbackExchange)->UseRealTime();

void BM_NewTlsConnection(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("markerplay-tls-bench-" + std::to_string(::getpid()));
    const fixtures::TestCertificate certificate(folder, "IP:127.0.0.1");
    fixtures::LoopbackHttpServer server(certificate);
    server.Routes().Get("/api/version", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"version":"1.0.0"})", "application/json");
    });
    server.Start();
    double worstPoll = 0;
    for (auto _ : state) {
        // A client per exchange, so every exchange opens a new connection; the
        // test certificate is not in the system directory, so verification
        // fails after the full handshake and CA lookup, which is what is timed.
        engine::CurlHttpClient client;
        auto exchange = std::make_shared<engine::HttpExchange>(server.Address() + "/api/version", "GET",
                                                               engine::HttpResponseKind::Text);
        client.Start(exchange);
        while (!exchange->IsDone()) {
            const auto before = std::chrono::steady_clock::now();
            client.Poll();
            worstPoll = std::max(worstPoll,
                                 std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
        }
    }
    state.counters["worst_poll_us"] = worstPoll;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_NewTlsConnection)->UseRealTime();

void BM_ParseRewards(benchmark::State& state) {
    const std::string text = RewardsJson(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = common::FromJsonText<common::RewardsResponse>(text);
        benchmark::DoNotOptimize(parsed.Ok());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseRewards)->Arg(100);

void BM_WritePayload(benchmark::State& state) {
    const common::LoginPayload payload("jan.kowalski@example.com", std::string(960, 'p'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::ToJsonText(payload));
    }
}
BENCHMARK(BM_WritePayload);

}  // namespace

BENCHMARK_MAIN();
