/*
 * Runs a print job as two nested states, a job and a page within it, around the target's Dev
 * calls. Calls that do not fit the state do nothing or return false, and both StartPage and EndJob
 * close a page still open.
 */
#include "platform/tools/print_device.h"

#include <utility>

PrintDevice::PrintDevice() = default;
PrintDevice::~PrintDevice() = default;

bool PrintDevice::StartJob(const String& jobName) {
    if (jobActive_) return false;
    // Reset before DevStartJob, which may set either of them again.
    jobError_ = String();
    jobCancelled_ = false;
    if (!DevStartJob(jobName)) return false;
    jobActive_ = true;
    pageActive_ = false;
    jobName_ = jobName;
    curPage_ = 1;
    startHdl_.Call(this);
    return true;
}

void PrintDevice::EndRunningPage() {
    if (!pageActive_) return;
    pageActive_ = false;
    DevEndPage();
}

bool PrintDevice::EndJob() {
    if (!jobActive_) return false;
    EndRunningPage();
    const bool completed = DevEndJob();
    // Cleared before the notification, so the handler already sees the job as ended.
    jobActive_ = false;
    endHdl_.Call(this);
    return completed;
}

void PrintDevice::AbortJob() {
    if (!jobActive_) return;
    pageActive_ = false;
    DevAbortJob();
    jobActive_ = false;
    endHdl_.Call(this);
}

void PrintDevice::StartPage() {
    if (!jobActive_) return;
    EndRunningPage();
    // Starts from 1, so the first page gives 2; at 0xFFFF it stays put instead of wrapping to 0.
    if (curPage_ < 0xFFFF) ++curPage_;
    pageActive_ = true;
    DevStartPage();
    pageHdl_.Call(this);
}

void PrintDevice::EndPage() {
    if (!jobActive_) return;
    EndRunningPage();
}

Link PrintDevice::ChangeStartPrintHdl(const Link& link) { return std::exchange(startHdl_, link); }
Link PrintDevice::ChangeEndPrintHdl(const Link& link) { return std::exchange(endHdl_, link); }
Link PrintDevice::ChangePrintPageHdl(const Link& link) { return std::exchange(pageHdl_, link); }
