#pragma once
// One copy of the program per program folder wakes the other: every process holds a shared lock,
// and the window listens on a per-user socket named from its caption and the program folder.
#include <string>
#include <utility>
#include <vector>

namespace tessaly {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another process of this program folder holds the lock.
    static bool AnotherRunning(const std::string& programFolder);
    // Takes the shared lock for the life of this object.
    bool Hold(const std::string& programFolder);

private:
    int fd_ = -1;
    std::string path_;
};

class InstanceChannel {
public:
    InstanceChannel() = default;
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Starts listening under the caption; an earlier listening name is given up.
    bool Listen(const std::string& caption, const std::string& programFolder);
    // Messages (number, wParam) that arrived since the last call; never blocks, and costs one
    // readiness check when nothing is waiting.
    void Poll(std::vector<std::pair<int, int>>& out);
    // Sleeps at most timeoutMs, less when a message comes (any time a waiting one arrives).
    void Wait(int timeoutMs);
    // Sends one message to the window with that caption; false when there is none.
    static bool Send(const std::string& caption, const std::string& programFolder, int message, int wParam);

private:
    void Close();
    int fd_ = -1;
    std::string path_;
};

}  // namespace tessaly
