#pragma once

#include <functional>
#include <utility>

// Test hook for a modal window: when set, the window hands itself to the hook instead of entering
// its own event loop, so tests drive it and close it without timers.
template <class Window> class ModalHook
{
public:
    using Function = std::function<void(Window&)>;

    static void set(Function function) { slot() = std::move(function); }
    // True when the hook ran in place of the event loop.
    static bool run(Window& window)
    {
        if (!slot()) {
            return false;
        }
        slot()(window);
        return true;
    }

private:
    static Function& slot()
    {
        static Function function;
        return function;
    }
};
