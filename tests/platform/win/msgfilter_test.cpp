/*
 * Checks a chain of message filter hooks: CallMsgFilterA hands a message to the newest hook, an
 * older one runs when the newer calls CallNextHookEx, and TRUE tells the caller that a hook took
 * the message. Two hook functions write to one shared log, from which the tests read who ran and
 * in what order. The log and the handles are globals because a hook is a plain function with no
 * context argument, so both tests clear the log before they start.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/win/msgfilter.h"

namespace {

std::vector<std::string> g_log;
HHOOK g_first = nullptr;
HHOOK g_second = nullptr;

MSG* AsMsg(LPARAM l) { return reinterpret_cast<MSG*>(l); }

// Takes Return, passes everything else on.
LRESULT FirstHook(int code, WPARAM wParam, LPARAM lParam) {
    g_log.push_back("first " + std::to_string(AsMsg(lParam)->wParam));
    if (code < 0) return CallNextHookEx(g_first, code, wParam, lParam);
    if (AsMsg(lParam)->message == WM_KEYDOWN && AsMsg(lParam)->wParam == VK_RETURN) return 1;
    return 0;
}

// The newer hook: passes on, and removes itself on Escape while it runs.
LRESULT SecondHook(int code, WPARAM wParam, LPARAM lParam) {
    g_log.push_back("second " + std::to_string(AsMsg(lParam)->wParam));
    // Removing the hook before the call below makes g_second a stale handle, which CallNextHookEx
    // must still be able to follow.
    if (AsMsg(lParam)->wParam == VK_ESCAPE) {
        EXPECT_EQ(UnhookWindowsHookEx(g_second), TRUE);
    }
    return CallNextHookEx(g_second, code, wParam, lParam);
}

MSG Key(UINT message, WPARAM vk) {
    MSG m;
    m.message = message;
    m.wParam = vk;
    m.lParam = 1;
    return m;
}

TEST(MsgFilterTest, NewestHookFirstAndTheChainGoesOnOnlyThroughCallNextHookEx) {
    g_log.clear();
    EXPECT_FALSE(HasMsgFilterHook());
    g_first = SetWindowsHookExA(WH_MSGFILTER, &FirstHook, nullptr, GetCurrentThreadId());
    // Thread id 0 is accepted too: this hook runs for messages filtered on the calling thread.
    g_second = SetWindowsHookExA(WH_MSGFILTER, &SecondHook, nullptr, 0);
    ASSERT_NE(g_first, nullptr);
    ASSERT_NE(g_second, nullptr);
    EXPECT_TRUE(HasMsgFilterHook());

    MSG ret = Key(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(CallMsgFilterA(&ret, MSGF_DIALOGBOX), TRUE);
    MSG tab = Key(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(CallMsgFilterA(&tab, MSGF_DIALOGBOX), FALSE);
    EXPECT_EQ(g_log, (std::vector<std::string>{"second 13", "first 13", "second 9", "first 9"}));

    // A hook that unhooks itself inside its call still reaches its successor.
    g_log.clear();
    MSG esc = Key(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(CallMsgFilterA(&esc, MSGF_DIALOGBOX), FALSE);
    EXPECT_EQ(CallMsgFilterA(&ret, MSGF_DIALOGBOX), TRUE);
    // 27 is VK_ESCAPE and 13 is VK_RETURN. The later Return has no "second" entry because that
    // hook removed itself during Escape.
    EXPECT_EQ(g_log, (std::vector<std::string>{"second 27", "first 27", "first 13"}));

    EXPECT_EQ(UnhookWindowsHookEx(g_second), FALSE) << "already removed";
    EXPECT_EQ(UnhookWindowsHookEx(g_first), TRUE);
    EXPECT_FALSE(HasMsgFilterHook());
    g_log.clear();
    EXPECT_EQ(CallMsgFilterA(&ret, MSGF_DIALOGBOX), FALSE);
    EXPECT_TRUE(g_log.empty());
}

TEST(MsgFilterTest, HooksBelongToTheirThreadAndOnlyMessageFiltersExist) {
    g_log.clear();
    EXPECT_EQ(SetWindowsHookExA(2 /* keyboard hook */, &FirstHook, nullptr, 0), nullptr);
    EXPECT_EQ(SetWindowsHookExA(WH_MSGFILTER, nullptr, nullptr, 0), nullptr);

    DWORD other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    ASSERT_NE(other, GetCurrentThreadId());
    HHOOK foreign = SetWindowsHookExA(WH_MSGFILTER, &FirstHook, nullptr, other);
    ASSERT_NE(foreign, nullptr);
    MSG ret = Key(WM_KEYDOWN, VK_RETURN);
    // FirstHook would take Return, so FALSE and an empty log show that a hook set for another
    // thread is not run on this one.
    EXPECT_EQ(CallMsgFilterA(&ret, MSGF_DIALOGBOX), FALSE);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(UnhookWindowsHookEx(foreign), TRUE);
}

}  // namespace
