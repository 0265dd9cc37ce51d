// PrintDevice: the printer as drawing code sees it, without windows: an output
// device whose drawing goes to the pages of a printer job, with the job and page
// protocol, the paper geometry and the start, page and end notifications.
//
// A job runs StartJob, then StartPage / EndPage per page, then EndJob. AbortJob
// ends a running job at once (IsJobActive turns false, the end notification
// comes); the caller then skips EndJob. The page counter is the number of pages
// started in the job plus 1, so the page notification (sent when a page starts)
// sees 2 for the first page.
//
// The windowing layer's Printer is the real one; RecordingPrinter records for tests.
#pragma once

#include <cstdint>

#include "platform/tools/link.h"
#include "platform/tools/output_device.h"
#include "platform/tools/string.h"

class PrintDevice : public OutputDevice {
public:
    PrintDevice();
    ~PrintDevice() override;

    // The printer's name ("" when no printer is installed) and its port.
    virtual String GetName() const = 0;
    virtual String GetPortName() const = 0;
    // The whole sheet in device pixels, and the distance of the printable area
    // from the sheet's top-left corner. GetOutputSizePixel is the printable area.
    virtual Size GetPaperSizePixel() const = 0;
    virtual Point GetPageOffsetPixel() const = 0;

    // False (nothing started) when the printer refuses the job or the user
    // cancelled it (WasJobCancelled); GetJobError then tells why it refused.
    bool StartJob(const String& jobName);
    // False when the job's output could not be completed (GetJobError tells
    // why); a job without a page completes nothing and gives false.
    bool EndJob();
    void AbortJob();
    void StartPage();
    void EndPage();
    bool IsJobActive() const { return jobActive_; }
    bool IsPageActive() const { return pageActive_; }
    const String& GetJobName() const { return jobName_; }
    uint16_t GetCurPage() const { return curPage_; }
    // Why the last StartJob or EndJob failed ("" when the user cancelled or
    // nothing failed).
    const String& GetJobError() const { return jobError_; }
    bool WasJobCancelled() const { return jobCancelled_; }

    // The notifications get the printer as argument; each Change returns the
    // previous link.
    Link ChangeStartPrintHdl(const Link& link);
    Link ChangeEndPrintHdl(const Link& link);
    Link ChangePrintPageHdl(const Link& link);
    const Link& GetStartPrintHdl() const { return startHdl_; }
    const Link& GetEndPrintHdl() const { return endHdl_; }
    const Link& GetPrintPageHdl() const { return pageHdl_; }

protected:
    virtual bool DevStartJob(const String& jobName) = 0;
    virtual bool DevEndJob() = 0;
    // For DevStartJob and DevEndJob: why they failed, or that the user cancelled.
    void SetJobError(const String& why) { jobError_ = why; }
    void SetJobCancelled() { jobCancelled_ = true; }
    virtual void DevAbortJob() = 0;
    virtual void DevStartPage() = 0;
    virtual void DevEndPage() = 0;

private:
    void EndRunningPage();

    bool jobActive_ = false;
    bool pageActive_ = false;
    String jobName_;
    String jobError_;
    bool jobCancelled_ = false;
    uint16_t curPage_ = 0;
    Link startHdl_;
    Link endHdl_;
    Link pageHdl_;
};
