#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "persistence/prepared_save.h"

namespace Rampart {

// Writes prepared saves on one background thread, so enciphering and syncing the files never
// holds up a frame. A submission is a set of saves written in order (the game record, then the
// player record); a set submitted while another is still waiting replaces it, since it holds a
// later state of the same files. One thread writes, so no two writes of one file ever overlap.
// The thread starts with the first submission and ends, after writing what is waiting, when the
// writer goes. Errors are kept for the main thread (the log is not for other threads).
class SaveWriter {
public:
    SaveWriter() = default;
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(std::vector<PreparedSave> saves);
    // Waits until every set submitted so far is on disk (or failed).
    void Flush();
    // Forgets the set still waiting and waits for the one being written: the caller is about to
    // write a later state itself.
    void DropWaiting();
    // What failed since the last call, one message each.
    std::vector<std::string> TakeErrors();
    // Sets written so far (failed ones included).
    uint64_t setsWritten() const;

private:
    void Run();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;  // a set waits, or the writer goes
    std::condition_variable m_Idle;  // nothing waits and nothing is being written
    std::vector<PreparedSave> m_Waiting;
    bool m_HasWaiting = false;
    bool m_Writing = false;
    bool m_Stopping = false;
    uint64_t m_SetsWritten = 0;
    std::vector<std::string> m_Errors;
    std::thread m_Thread;
};

}  // namespace Rampart
