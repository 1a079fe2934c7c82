#pragma once
// Where one request's time went, stage by stage, so that a slow answer can
// be explained from the log rather than guessed at. Stamping a stage reads
// the clock once; the stages are only turned into a log line for a request
// slower than the server's threshold.
//
// The request's own threads stamp it in turn (its event loop, then a
// worker, then the loop again), never two at once. Code that runs for the
// request without being handed the trace (the store, deep under a route)
// finds it through Scope: the worker running a request's handler installs
// it for the handler's duration.

#include <array>
#include <chrono>
#include <nlohmann/json.hpp>

namespace server {

class RequestTrace {
public:
    using Clock = std::chrono::steady_clock;
    enum class Stage {
        HeaderRead,       // the header is in
        BodyRead,         // and the body
        HandlerStarted,   // a route began answering, on the loop or a worker
        StoreQueued,      // its write joined the store's queue
        StoreCommitting,  // the batch holding it began
        StoreSynced,      // that batch is on disk
        HandlerDone,      // the answer is made
        Replying,         // back on the connection's loop, the answer starts out
        Written,          // the answer has left
    };
    static constexpr std::size_t StageCount = static_cast<std::size_t>(Stage::Written) + 1;

    void Begin(Clock::time_point headerRead);
    void Stamp(Stage stage) { StampAt(stage, Clock::now()); }
    void StampAt(Stage stage, Clock::time_point at) { stamps[Index(stage)] = at; }
    // Writes committed in the same batch as this request's.
    void SetBatchSize(int writes) { batchSize = writes; }
    // From the header to the answer's last byte; zero until both are stamped.
    double TotalMs() const;
    // Each stamped stage as [name, milliseconds after the header], in order.
    nlohmann::json Stages() const;
    int BatchSize() const { return batchSize; }

    // The trace of the request the calling thread works for; null outside one.
    static RequestTrace* Current();
    class Scope {
    public:
        explicit Scope(RequestTrace& trace);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RequestTrace* outer;
    };

private:
    static std::size_t Index(Stage stage) { return static_cast<std::size_t>(stage); }
    std::array<Clock::time_point, StageCount> stamps{};
    int batchSize = 0;
};

}  // namespace server
