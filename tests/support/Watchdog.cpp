/*
 * Ends the test process from a background thread once Ping has been silent for longer than the
 * timeout. Construction counts as the first ping, and the destructor wakes the thread and joins
 * it.
 */
#include "TestSupport.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace VexilTest {

// m_thread is declared last, so the members Run reads are constructed before it starts.
Watchdog::Watchdog(DWORD timeoutMs, std::string what)
    : m_timeoutMs(timeoutMs), m_what(std::move(what)), m_lastPing(GetTickCount()),
      m_thread([this] { Run(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void Watchdog::Ping() {
    m_lastPing = GetTickCount();
}

void Watchdog::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Short timeouts are checked about four times over: 100 ms gives 26 ms. The + 1 keeps the
    // interval above zero.
    const auto interval = std::chrono::milliseconds(m_timeoutMs < 200 ? m_timeoutMs / 4 + 1 : 50);
    while (!m_wake.wait_for(lock, interval, [this] { return m_stop; })) {
        const DWORD silent = GetTickCount() - m_lastPing;
        if (silent <= m_timeoutMs)
            continue;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "[ WATCHDOG ] %s: no progress for %lu ms%s%s%s%s\n", m_what.c_str(),
                     static_cast<unsigned long>(silent), test ? " in " : "",
                     test ? test->test_suite_name() : "", test ? "." : "", test ? test->name() : "");
        std::fflush(stdout);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
}

} // namespace VexilTest
