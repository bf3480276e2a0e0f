/*
 * Passes sets of saves to one worker thread through a single waiting slot guarded by m_Mutex.
 * Submit fills the slot and wakes Run, which takes the set out, writes it with the lock released,
 * then locks again to publish the errors and the count. Flush and DropWaiting sleep on m_Idle
 * until Run reports that it is done.
 */
#include "persistence/save_writer.h"

#include <exception>
#include <utility>

namespace Rampart {

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(m_Mutex);
        // Set under the mutex, so Run cannot miss it between testing its condition and falling
        // asleep.
        m_Stopping = true;
    }
    m_Wake.notify_one();
    if (m_Thread.joinable()) m_Thread.join();
}

void SaveWriter::Submit(std::vector<PreparedSave> saves) {
    {
        std::lock_guard lock(m_Mutex);
        m_Waiting = std::move(saves);
        m_HasWaiting = true;
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
    }
    m_Wake.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [&] { return !m_HasWaiting && !m_Writing; });
}

void SaveWriter::DropWaiting() {
    std::unique_lock lock(m_Mutex);
    m_Waiting.clear();
    m_HasWaiting = false;
    m_Idle.wait(lock, [&] { return !m_Writing; });
}

std::vector<std::string> SaveWriter::TakeErrors() {
    std::lock_guard lock(m_Mutex);
    return std::exchange(m_Errors, {});
}

uint64_t SaveWriter::setsWritten() const {
    std::lock_guard lock(m_Mutex);
    return m_SetsWritten;
}

void SaveWriter::Run() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [&] { return m_HasWaiting || m_Stopping; });
        if (!m_HasWaiting) return;  // stopping with nothing left to write
        std::vector<PreparedSave> set = std::move(m_Waiting);
        m_Waiting.clear();
        m_HasWaiting = false;
        // Raised under the same lock that empties the slot; otherwise Flush could see neither flag
        // set while a set is still in hand.
        m_Writing = true;
        lock.unlock();
        std::vector<std::string> errors;
        for (const PreparedSave& save : set) {
            try {
                save.Write();
            } catch (const std::exception& e) {
                errors.emplace_back(e.what());
                break;  // as a save on the main thread stops at its first failure
            }
        }
        lock.lock();
        m_Writing = false;
        ++m_SetsWritten;
        for (std::string& e : errors)
            m_Errors.push_back(std::move(e));
        if (!m_HasWaiting) m_Idle.notify_all();
    }
}

}  // namespace Rampart
