#pragma once
// Staged routines: C++20 coroutines that run in steps across frames. A routine is lazy; it begins
// when it is started on a host (RoutineHost::StartRoutine) or awaited by another routine.
//
// Rules: never make a capturing lambda a coroutine (its captures die before the routine does), and
// take coroutine parameters by value (references dangle once the caller's frame has moved on).
//
// Awaiting another routine runs it at once, inside the same step; when it finishes, the awaiting
// routine resumes immediately, in the same frame stage where the inner one finished.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine
{

class RoutineHost;
class RoutineScheduler;

namespace detail
{

enum class WaitKind : uint8_t
{
    NONE,
    NEXT_FRAME,
    END_OF_FRAME,
    FIXED_STEP,
    SECONDS,
    REAL_SECONDS,
    UNTIL,
};

// One started routine: its outermost frame and the innermost one that is suspended now.
struct RoutineTask
{
    RoutineScheduler* scheduler = nullptr;
    RoutineHost* host = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    std::exception_ptr error;
    std::function<bool()> predicate;
    double waitUntil = 0;
    uint64_t waitFrame = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;
    WaitKind wait = WaitKind::NONE;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

} // namespace detail

class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType self_) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation; // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Runs the inner routine nested in the awaiting one; its failure rethrows in the awaiting one.
    struct NestedAwaiter
    {
        HandleType child;

        NestedAwaiter(HandleType child_) : child(child_) {}
        NestedAwaiter(NestedAwaiter&& other_) noexcept : child(std::exchange(other_.child, {})) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(NestedAwaiter&&) = delete;
        ~NestedAwaiter()
        {
            if (child)
                child.destroy();
        }

        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(HandleType parent_) noexcept;
        void await_resume() const
        {
            if (child && child.promise().error)
                std::rethrow_exception(child.promise().error);
        }
    };

    Routine() = default;
    Routine(Routine&& other_) noexcept : _handle(std::exchange(other_._handle, {})) {}
    Routine& operator=(Routine&& other_) noexcept
    {
        if (this != &other_)
        {
            _Destroy();
            _handle = std::exchange(other_._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { _Destroy(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter(std::exchange(_handle, {})); }

    // Hands the coroutine frame over to whoever runs it; the routine is empty afterwards.
    HandleType Release() noexcept { return std::exchange(_handle, {}); }

private:
    explicit Routine(HandleType handle_) : _handle(handle_) {}
    void _Destroy()
    {
        if (_handle)
            std::exchange(_handle, {}).destroy();
    }

    HandleType _handle;
};

// Names one started routine; stays harmless after the routine ended.
struct RoutineHandle
{
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;

    bool IsValid() const { return slot != UINT32_MAX; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
