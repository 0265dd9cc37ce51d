// Windows of a class across processes, for "a window of this class exists" and for
// bringing a running program's window to the front. A program that holds a
// ClassInstance counts as having a window of the class for every process using the same
// stand-in root (a lock in <root>/classes/); it ends with the object or the process.
#pragma once

#include "platform/tools/string.h"

class ClassInstance {
public:
    explicit ClassInstance(const String& className);
    ~ClassInstance();
    ClassInstance(const ClassInstance&) = delete;
    ClassInstance& operator=(const ClassInstance&) = delete;

    // False when another holder has the class already.
    bool IsHeld() const { return fd_ >= 0; }
    // True (once per request) when another program asked this one to come to the front.
    bool TakeActivationRequest();

private:
    String className_;
    int fd_ = -1;
};

bool FindWindowClass(const String& className);
// Asks the holder of the class to come to the front; false when there is none.
bool RequestActivation(const String& className);
