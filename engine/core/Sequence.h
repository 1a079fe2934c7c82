#pragma once
// Suspendable sequences: C++20 coroutines resumed by the frame loop.
//
//   Sequence Foo() { ... co_await WaitSeconds(1.5F); ... }   a sequence body
//   co_await WaitSeconds(s)          resume once s scaled seconds have passed, and
//                                    no earlier than the next frame (also for 0)
//   co_await WaitUnscaledSeconds(s)  the same on the unscaled clock
//   co_await NextFrame()             resume in the next frame
//   co_await WaitUntil(predicate)    resume in the first frame the predicate
//                                    holds (tested at once, then once a frame)
//   co_await Bar()                   run a nested sequence and wait for it
//
// A sequence is lazy: nothing runs until a component starts it
// (Component::StartSequence), which runs it at once up to its first wait, or a
// parent sequence awaits it. Its owner may destroy it at any time, suspended or
// not; its pending wait is then forgotten. Exceptions escaping a sequence are
// logged and end it.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scheduler;

// Shared by a sequence and every sequence nested in it, so that stopping the
// outermost one reaches whichever frame is waiting.
struct SequenceControl {
    bool stopped = false;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::shared_ptr<SequenceControl> control;
        std::coroutine_handle<> continuation;
        std::size_t waitIndex = NotWaiting;
        bool finished = false;

        static constexpr std::size_t NotWaiting = static_cast<std::size_t>(-1);

        ~promise_type();
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.promise().finished; }

    // Binds the sequence to a scheduler and runs it up to its first wait.
    void Run(Scheduler& scheduler);
    // Forgets any pending wait; the body will not run again.
    void Stop();

    // Awaiting a sequence from another one runs it nested.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& child = handle.promise();
        child.scheduler = parent.promise().scheduler;
        child.control = parent.promise().control;
        child.continuation = parent;
        return handle;
    }
    void await_resume() const noexcept {}

private:
    explicit Sequence(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }

    Handle handle;
};

enum class WaitKind { ScaledTime, UnscaledTime, NextFrame, Condition };

// The waits of every running sequence of one frame loop, resumed once a frame in
// the order they began. Time waits are kept by due time, so that a frame looks
// only at those that are due; frame and condition waits are looked at in every
// frame.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Resumes every wait that is due at the given time of frame `frame`. Waits
    // begun while this runs are looked at in the next frame.
    void Resume(double scaledTime, double unscaledTime, std::uint64_t frame);

    void BeginWait(Sequence::Handle waiter, WaitKind kind, double until, std::function<bool()> condition);
    void CancelWait(Sequence::promise_type& waiter);

    double ScaledTime() const { return scaledNow; }
    double UnscaledTime() const { return unscaledNow; }
    std::uint64_t Frame() const { return frameNow; }
    std::size_t PendingWaits() const { return pending; }

    // Set by the frame loop before anything can start a sequence in a frame.
    void SetNow(double scaledTime, double unscaledTime, std::uint64_t frame) {
        scaledNow = scaledTime;
        unscaledNow = unscaledTime;
        frameNow = frame;
    }

private:
    // A wait's slot; its place never moves while it waits, so a cancel finds it
    // at once. `order` counts up from 1 as waits begin; 0 marks a free slot.
    struct Wait {
        Sequence::Handle waiter;
        WaitKind kind = WaitKind::NextFrame;
        double until = 0.0;
        std::uint64_t frame = 0;
        std::uint64_t order = 0;
        bool inHeap = false;
        std::function<bool()> condition;
    };
    // A time wait in a due-time heap; stale once its slot's order differs.
    struct Timed {
        double until;
        std::uint64_t order;
        std::size_t slot;
    };
    // A wait by slot, stale once the slot's order differs.
    struct Candidate {
        std::uint64_t order;
        std::size_t slot;
    };

    bool Due(const Wait& wait, double scaledTime, double unscaledTime, std::uint64_t frame) const;
    bool Current(const Candidate& candidate) const;
    void Free(std::size_t slot);
    void TakeDue(std::vector<Timed>& heap, double now);
    void DropStale();

    std::vector<Wait> slots;
    std::vector<std::size_t> freeSlots;
    std::vector<Timed> scaledHeap;
    std::vector<Timed> unscaledHeap;
    std::vector<Candidate> everyFrame;  // frame and condition waits, and due time waits not yet resumed
    std::vector<Candidate> scanning;
    std::vector<Candidate> candidates;
    std::uint64_t nextOrder = 1;
    std::size_t pending = 0;
    std::size_t staleTimed = 0;
    double scaledNow = 0.0;
    double unscaledNow = 0.0;
    std::uint64_t frameNow = 0;
};

// The awaitables. Each registers one wait with the scheduler of the sequence that
// awaits it.
struct [[nodiscard]] WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const;
    void await_resume() const noexcept {}
    double seconds;
};

struct [[nodiscard]] WaitUnscaledSeconds {
    explicit WaitUnscaledSeconds(double seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const;
    void await_resume() const noexcept {}
    double seconds;
};

// Resumes once the scaled frame time reaches an absolute value.
struct [[nodiscard]] WaitUntilTime {
    explicit WaitUntilTime(double time) : time(time) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const;
    void await_resume() const noexcept {}
    double time;
};

struct [[nodiscard]] NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const;
    void await_resume() const noexcept {}
};

// GCC 12 destroys a lambda written inside a co_await expression twice, so a
// condition whose captures have destructors (a shared_ptr, a std::string) must
// be named first:
//   auto finished = [exchange] { return exchange->IsDone(); };
//   co_await WaitUntil(finished);
// Conditions that capture only references, pointers or plain values may be
// written in place.
struct [[nodiscard]] WaitUntil {
    template <class F>
    explicit WaitUntil(F&& condition) : condition(std::forward<F>(condition)) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "Name a condition that owns state before awaiting it: auto ready = [...]{...}; "
                      "co_await WaitUntil(ready);");
    }
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle waiter);
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

}  // namespace engine
