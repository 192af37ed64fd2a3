#pragma once
// A folder of this process alone inside the private runtime folder (TempFolder) for what it unpacks,
// so that two copies of the program never read or remove each other's files. It is made on first
// use and removed whole with its owner. The process holds a lock on it for its life: a folder whose
// lock is free was left by a process that no longer runs, and the next start removes it.
#include <string>

namespace tessaly {

class ProcessFolder {
public:
    ProcessFolder() = default;
    ~ProcessFolder() { Remove(); }
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    // The folder, ending with '/', made on the first call. Empty when no private runtime folder can be made.
    const std::string& Path();
    // Removes the folder and everything in it now; a later Path() makes a new one.
    void Remove();

private:
    std::string path_;
    int lockFd_ = -1;
};

// Removes, from the private runtime folder, the folders of processes that no longer run.
void RemoveStaleProcessFolders();

}  // namespace tessaly
