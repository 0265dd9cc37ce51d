/*
 * Keeps one process-wide list of hooks and offers messages to those belonging to the calling
 * thread. CallMsgFilterA takes a snapshot of that thread's hooks, pushes it on a per-thread stack
 * and calls the newest; CallNextHookEx finds older ones in the same snapshot. The mutex is
 * released before a procedure runs, so a hook can install or remove hooks without deadlocking.
 */
#include "platform/win/msgfilter.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unistd.h>
#include <vector>

#include <sys/syscall.h>

struct HHOOK__ {
    HOOKPROC proc = nullptr;
    DWORD thread = 0;
    // Lets snapshots taken before the unhooking skip this hook.
    bool removed = false;
};

namespace {

std::mutex g_mutex;
// Installed hooks, oldest first.
std::vector<std::shared_ptr<HHOOK__>>& Hooks() {
    // Never freed, so the list stays usable while other statics are being destroyed at exit.
    static auto* hooks = new std::vector<std::shared_ptr<HHOOK__>>;
    return *hooks;
}

// The chain of the calls under way on this thread, newest first, so that a hook
// removed during a call still finds its successor.
thread_local std::vector<std::vector<std::shared_ptr<HHOOK__>>> t_calls;

std::vector<std::shared_ptr<HHOOK__>> ThreadChain(DWORD thread) {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::shared_ptr<HHOOK__>> chain;
    for (auto it = Hooks().rbegin(); it != Hooks().rend(); ++it)
        if (!(*it)->removed && (*it)->thread == thread) chain.push_back(*it);
    return chain;
}

LRESULT CallFrom(const std::vector<std::shared_ptr<HHOOK__>>& chain, size_t from, int code, WPARAM wParam,
                 LPARAM lParam) {
    for (size_t i = from; i < chain.size(); ++i) {
        if (chain[i]->removed) continue;
        // Just one hook runs here; whether older ones see the message depends on it calling
        // CallNextHookEx.
        return chain[i]->proc(code, wParam, lParam);
    }
    return 0;
}

}  // namespace

DWORD GetCurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (idHook != WH_MSGFILTER || !proc) return nullptr;
    auto hook = std::make_shared<HHOOK__>();
    hook->proc = proc;
    hook->thread = threadId ? threadId : GetCurrentThreadId();
    std::lock_guard<std::mutex> lock(g_mutex);
    Hooks().push_back(hook);
    return hook.get();
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& hooks = Hooks();
    // The handle is only compared, not dereferenced, so an unknown pointer simply yields FALSE.
    auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const auto& h) { return h.get() == hook; });
    if (it == hooks.end()) return FALSE;
    (*it)->removed = true;   // a call under way keeps the record alive
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    // During a call the innermost snapshot is used, which still holds a hook that has just removed
    // itself; outside one, the chain is built from the current list.
    std::vector<std::shared_ptr<HHOOK__>> chain =
        t_calls.empty() ? ThreadChain(GetCurrentThreadId()) : t_calls.back();
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i].get() == hook) return CallFrom(chain, i + 1, code, wParam, lParam);
    return 0;
}

BOOL CallMsgFilterA(MSG* msg, int code) {
    if (!msg) return FALSE;
    std::vector<std::shared_ptr<HHOOK__>> chain = ThreadChain(GetCurrentThreadId());
    if (chain.empty()) return FALSE;
    // A stack is needed because a hook procedure may itself call CallMsgFilterA.
    t_calls.push_back(chain);
    LRESULT r = 0;
    try {
        r = CallFrom(chain, 0, code, 0, reinterpret_cast<LPARAM>(msg));
    } catch (...) {
        // Without this, a throwing hook would leave its snapshot behind for later CallNextHookEx
        // calls to use.
        t_calls.pop_back();
        throw;
    }
    t_calls.pop_back();
    return r != 0 ? TRUE : FALSE;
}

bool HasMsgFilterHook() { return !ThreadChain(GetCurrentThreadId()).empty(); }
