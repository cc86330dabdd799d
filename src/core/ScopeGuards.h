#pragma once

#include <utility>

// Sets a flag for the life of a scope and puts the value it had back at every way out, exceptions
// included. Procedures that mark themselves busy (miOperationInProgress, miExitAllProcedures, the
// input-line flags) use it, so that no early return leaves the flag set.
template <typename T>
class ScopedFlag {
public:
    ScopedFlag(T& flag, T value) : mFlag(flag), mSaved(flag) { mFlag = value; }
    // Restores the given value at the end instead of the one the flag had.
    ScopedFlag(T& flag, T value, T restoreTo) : mFlag(flag), mSaved(restoreTo) { mFlag = value; }
    ~ScopedFlag() { mFlag = mSaved; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    T& mFlag;
    T mSaved;
};

// Runs a step at every way out of a scope (the main window enabled again, the pointer put back).
template <typename F>
class ScopeExit {
public:
    explicit ScopeExit(F step) : mStep(std::move(step)) {}
    ~ScopeExit() {
        if (mArmed) {
            mStep();
        }
    }
    // The step is not run after all (the work ended in a way that does its own restoring).
    void Dismiss() { mArmed = false; }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F mStep;
    bool mArmed = true;
};
